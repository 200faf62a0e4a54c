// Subtitle dialogue in many languages, in UTF-8, for reading files whose
// encoding is not named: each language's lines are encoded at test time in
// the code page its films' subtitles were commonly saved in.
#pragma once

#include <span>
#include <string_view>

namespace kestrum::testing {

// The span only points at the lines. The arrays below last as long as the program, so a Dialogue
// can be copied freely; one built over a local array could not outlive it. The arrays name no
// encoding themselves, which lets a test save the same lines in several.
struct Dialogue {
  const char* name;
  const char* encoding;  // the encoding the lines are saved in
  std::span<const std::string_view> lines;
};

// English whose only characters beyond ASCII are typographic: quotes,
// ellipses and dashes, which windows-1252 keeps in 0x80..0x9F.
inline constexpr std::string_view kEnglish[] = {
    "I’m telling you, it wasn’t me.",
    "“Where were you last night?”",
    "Wait… you don’t remember?",
    "It’s late – we should go.",
    "She said “never again”, and she meant it.",
    "Don’t look at me like that…",
    "We’ve got ten minutes – maybe less.",
    "“Trust me,” he said. “It’ll work.”",
};

// The œ of "cœur" is byte 0x9C in windows-1252 and does not exist in ISO-8859-1, so it sets the
// two apart along with the typographic marks.
inline constexpr std::string_view kFrench[] = {
    "Je t’assure que ce n’était pas moi.",
    "« Où étais-tu hier soir ? »",
    "Attends… tu ne te souviens de rien ?",
    "Il est tard – on devrait y aller.",
    "Ça fait des années qu’on ne s’est pas vus.",
    "Tu crois qu’il va pleuvoir ? Peut-être.",
    "Leur cœur n’est plus à la fête, voilà tout.",
    "“Fais-moi confiance”, a-t-il dit. “Ça va marcher.”",
};

// The low opening quote is 0x84, and the closing one is the same character that opens a quote in
// English, 0x93.
inline constexpr std::string_view kGerman[] = {
    "Ich schwöre dir, das war ich nicht.", "„Wo warst du gestern Abend?“",
    "Warte… du erinnerst dich nicht?",     "Es ist spät – wir sollten gehen.",
    "Hör auf, mich so anzuschauen.",       "Wir haben zehn Minuten, höchstens.",
    "Das Mädchen wohnt gleich gegenüber.", "Grüß deine Mutter von mir – und pass auf dich auf.",
};

// The signs ¿ and ñ are bytes 0xBF and 0xF1, which windows-1250 reads as ż and ń.
inline constexpr std::string_view kSpanish[] = {
    "Te juro que no fui yo.",
    "¿Dónde estabas anoche?",
    "Espera… ¿no te acuerdas?",
    "Es tarde – deberíamos irnos.",
    "¡No me mires así, por favor!",
    "Tenemos diez minutos, quizá menos.",
    "Mañana hablaremos con el señor García.",
    "“Confía en mí”, dijo él. “Funcionará.”",
};

// Among the letters å matters most: ä and ö have the same bytes in windows-1250, while å, 0xE5,
// would be read there as ĺ.
inline constexpr std::string_view kSwedish[] = {
    "Jag lovar, det var inte jag.",   "Var var du i går kväll?",   "Vänta… minns du inte?",
    "Det är sent – vi borde gå.",     "Titta inte på mig så där.", "Vi har tio minuter, högst.",
    "Hon bor på andra sidan gården.", "Hälsa din mamma från mig.",
};

// ř is 0xF8, which windows-1252 reads as ø. ž is 0x9E here but 0xBE in ISO-8859-2, so these lines
// tell windows-1250 from both.
inline constexpr std::string_view kCzech[] = {
    "Přísahám, že jsem to nebyl já.",
    "„Kde jsi byl včera večer?“",
    "Počkej… ty si nevzpomínáš?",
    "Je pozdě – měli bychom jít.",
    "Nedívej se na mě takhle.",
    "Máme deset minut, možná míň.",
    "Řekla „už nikdy“ a myslela to vážně.",
    "Věř mi, říkal. Bude to fungovat.",
};

// ś and ź are 0x9C and 0x9F in windows-1250 and lie elsewhere in ISO-8859-2, so words like "późno"
// and "iść" come out wrong in the latter.
inline constexpr std::string_view kPolish[] = {
    "Przysięgam, że to nie byłem ja.",
    "„Gdzie byłeś wczoraj wieczorem?”",
    "Czekaj… nie pamiętasz?",
    "Jest późno – powinniśmy iść.",
    "Nie patrz tak na mnie.",
    "Mamy dziesięć minut, może mniej.",
    "Powiedziała „nigdy więcej” i mówiła poważnie.",
    "Zaufaj mi, powiedział. Uda się.",
};

// Of the letters used, only ő and ű differ from windows-1252, which has õ and û at their bytes.
// "Késő" and "Működni" carry that difference, so keep them or words like them.
inline constexpr std::string_view kHungarian[] = {
    "Esküszöm, nem én voltam.",
    "„Hol voltál tegnap este?”",
    "Várj… nem emlékszel?",
    "Késő van – mennünk kellene.",
    "Ne nézz így rám.",
    "Tíz percünk van, talán kevesebb.",
    "Azt mondta, „soha többé”, és komolyan gondolta.",
    "Bízz bennem, mondta. Működni fog.",
};

// Saved both in windows-1251 and in UTF-16LE. Its guillemets, ellipsis and dash exist in
// windows-1251, so the lines need no plainer form there.
inline constexpr std::string_view kRussian[] = {
    "Клянусь, это был не я.",
    "«Где ты был вчера вечером?»",
    "Подожди… ты не помнишь?",
    "Уже поздно – нам пора идти.",
    "Не смотри на меня так.",
    "У нас десять минут, может, меньше.",
    "Она сказала «никогда больше» и не шутила.",
    "Поверь мне, сказал он. Всё получится.",
};

// The same lines with ASCII punctuation, as KOI8-R and IBM866 have no
// typographic quotes or dashes.
inline constexpr std::string_view kRussianPlain[] = {
    "Клянусь, это был не я.",
    "\"Где ты был вчера вечером?\"",
    "Подожди... ты не помнишь?",
    "Уже поздно - нам пора идти.",
    "Не смотри на меня так.",
    "У нас десять минут, может, меньше.",
    "Она сказала \"никогда больше\" и не шутила.",
    "Поверь мне, сказал он. Всё получится.",
};

// KOI8-U differs from KOI8-R in four letters, і, є, ї and ґ, where KOI8-R has box-drawing
// characters. The lines use і, є and ґ. Punctuation stays ASCII, as KOI8-U has no typographic
// quotes or dashes either.
inline constexpr std::string_view kUkrainianPlain[] = {
    "Клянуся, це був не я.",
    "\"Де ти був учора ввечері?\"",
    "Зачекай... ти не пам'ятаєш?",
    "Вже пізно - нам час іти.",
    "Не дивись на мене так.",
    "У нас є десять хвилин, може, менше.",
    "Вона сказала \"ніколи більше\" і не жартувала.",
    "Повір мені, сказав він. Усе вийде, ґаздо.",
};

// All its letters also occur in Russian and the code page is the same, so this row differs from
// the Russian one in its words and in how often letters such as ъ appear.
inline constexpr std::string_view kBulgarian[] = {
    "Кълна се, не бях аз.",
    "„Къде беше снощи?“",
    "Чакай… не помниш ли?",
    "Късно е – трябва да тръгваме.",
    "Не ме гледай така.",
    "Имаме десет минути, може би по-малко.",
    "Тя каза „никога повече“ и го мислеше.",
    "Вярвай ми, каза той. Ще стане.",
};

// The letters used here have the same bytes in ISO-8859-7. The ellipsis and the dash, 0x85 and
// 0x96, are what only windows-1253 can hold.
inline constexpr std::string_view kGreek[] = {
    "Σου ορκίζομαι, δεν ήμουν εγώ.",
    "«Πού ήσουν χθες το βράδυ;»",
    "Περίμενε… δεν θυμάσαι;",
    "Είναι αργά – πρέπει να φύγουμε.",
    "Μη με κοιτάς έτσι.",
    "Έχουμε δέκα λεπτά, ίσως λιγότερα.",
    "Είπε «ποτέ ξανά» και το εννοούσε.",
    "Εμπιστέψου με, είπε. Θα πετύχει.",
};

// windows-1254 is windows-1252 with six letters changed. The lines use ğ, ı, ş and İ, which would
// otherwise be read as ð, ý, þ and Ý.
inline constexpr std::string_view kTurkish[] = {
    "Yemin ederim, ben değildim.",
    "“Dün gece neredeydin?”",
    "Bekle… hatırlamıyor musun?",
    "Geç oldu – gitmemiz lazım.",
    "Bana öyle bakma.",
    "On dakikamız var, belki daha az.",
    "“Bir daha asla” dedi ve ciddiydi.",
    "Güven bana, dedi. İşe yarayacak.",
};

// The text is stored in reading order, first letter first, even where an editor shows it from
// right to left. ISO-8859-8 has the same letters at the same bytes but lacks these curly quotes.
inline constexpr std::string_view kHebrew[] = {
    "אני נשבע לך, זה לא הייתי אני.",
    "“איפה היית אתמול בערב?”",
    "רגע… אתה לא זוכר?",
    "מאוחר – אנחנו צריכים ללכת.",
    "אל תסתכל עליי ככה.",
    "יש לנו עשר דקות, אולי פחות.",
    "היא אמרה “אף פעם לא עוד” והתכוונה לזה.",
    "תסמוך עליי, הוא אמר. זה יעבוד.",
};

// The comma and the question mark are the Arabic ones, which windows-1256 keeps at 0xA1 and 0xBF,
// and not their ASCII counterparts.
inline constexpr std::string_view kArabic[] = {
    "أقسم لك، لم أكن أنا.",
    "“أين كنت ليلة أمس؟”",
    "انتظر… ألا تتذكر؟",
    "لقد تأخر الوقت – يجب أن نذهب.",
    "لا تنظر إلي هكذا.",
    "لدينا عشر دقائق، ربما أقل.",
    "قالت “ليس مرة أخرى” وكانت جادة.",
    "ثق بي، قال. سينجح الأمر.",
};

// š and ž are 0xF0 and 0xFE in windows-1257, where windows-1252 has ð and þ.
inline constexpr std::string_view kLithuanian[] = {
    "Prisiekiu, tai buvau ne aš.",
    "„Kur buvai vakar vakare?“",
    "Palauk… tu neprisimeni?",
    "Jau vėlu – turime eiti.",
    "Nežiūrėk į mane taip.",
    "Turime dešimt minučių, gal mažiau.",
    "Ji pasakė „niekada daugiau“ ir rimtai.",
    "Pasitikėk manimi, tarė jis. Pavyks.",
};

// Shares windows-1257 with Lithuanian but uses letters that language lacks, such as ā, ē and ņ, so
// the two cover different parts of the code page.
inline constexpr std::string_view kLatvian[] = {
    "Zvēru, tas nebiju es.",
    "„Kur tu biji vakar vakarā?“",
    "Pagaidi… tu neatceries?",
    "Ir vēls – mums jāiet.",
    "Neskaties uz mani tā.",
    "Mums ir desmit minūtes, varbūt mazāk.",
    "Viņa teica „nekad vairs“ un domāja nopietni.",
    "Uzticies man, viņš teica. Izdosies.",
};

// windows-1258 has no single byte for a letter such as ề and writes ê followed by a combining
// grave. One visible letter can thus take two bytes.
inline constexpr std::string_view kVietnamese[] = {
    "Tôi thề, đó không phải là tôi.",
    "“Tối qua anh ở đâu?”",
    "Khoan… anh không nhớ sao?",
    "Muộn rồi – chúng ta nên đi thôi.",
    "Đừng nhìn tôi như thế.",
    "Chúng ta có mười phút, có thể ít hơn.",
    "Cô ấy nói “không bao giờ nữa” và cô ấy nghiêm túc.",
    "Tin tôi đi, anh ấy nói. Sẽ ổn thôi.",
};

// Words are not separated, and spaces mark only phrases. Vowel signs and tone marks are characters
// of their own, each with its own byte in windows-874. The quotes, ellipsis and dash are beyond
// plain TIS-620.
inline constexpr std::string_view kThai[] = {
    "ฉันสาบาน ไม่ใช่ฉันจริงๆ",
    "“เมื่อคืนคุณอยู่ที่ไหน”",
    "เดี๋ยวนะ… คุณจำไม่ได้เหรอ",
    "ดึกแล้ว – เราควรไปกันได้แล้ว",
    "อย่ามองฉันแบบนั้น",
    "เรามีเวลาสิบนาที อาจจะน้อยกว่านั้น",
    "เธอบอกว่า “ไม่อีกแล้ว” และเธอหมายความอย่างนั้น",
    "เชื่อฉันสิ เขาบอก มันจะได้ผล",
};

// No line holds ASCII; its punctuation is full-width too. In a saved file the ASCII comes from the
// cue numbers, the time lines and the line ends. The same lines are saved in GB18030 and in
// UTF-16BE.
inline constexpr std::string_view kChineseSimplified[] = {
    "我发誓，那不是我。",
    "“你昨天晚上在哪儿？”",
    "等等……你不记得了吗？",
    "已经很晚了，我们该走了。",
    "别那样看着我。",
    "我们还有十分钟，也许更少。",
    "她说“再也不会了”，她是认真的。",
    "相信我，他说。一定会成功的。",
};

// The same dialogue in traditional characters, with corner brackets for quotes. In Big5 the second
// byte of a character may fall in the ASCII range, so bytes that look like letters are not always
// letters.
inline constexpr std::string_view kChineseTraditional[] = {
    "我發誓，那不是我。",
    "「你昨天晚上在哪裡？」",
    "等等……你不記得了嗎？",
    "已經很晚了，我們該走了。",
    "別那樣看著我。",
    "我們還有十分鐘，也許更少。",
    "她說「再也不會了」，她是認真的。",
    "相信我，他說。一定會成功的。",
};

// Kana among the kanji tell it from Chinese. Shift_JIS, like Big5, may use ASCII values as second
// bytes. The lines also serve for UTF-16LE with a mark.
inline constexpr std::string_view kJapanese[] = {
    "誓って言うけど、私じゃない。",
    "「昨日の夜、どこにいたの？」",
    "待って…覚えてないの？",
    "もう遅いよ。そろそろ行かなきゃ。",
    "そんな目で見ないで。",
    "あと十分、いや、もっと少ないかも。",
    "彼女は「二度とない」と言った。本気だった。",
    "信じて、と彼は言った。うまくいくよ。",
};

// Unlike the Chinese and Japanese lines, these have spaces and ASCII commas and full stops between
// the words. Plain EUC-KR holds 2,350 ready-made syllables, so a new line has to keep to those.
inline constexpr std::string_view kKorean[] = {
    "맹세코 내가 아니었어.",
    "“어젯밤에 어디 있었어?”",
    "잠깐… 기억 안 나?",
    "늦었어. 이제 가야 해.",
    "그런 눈으로 보지 마.",
    "십 분 남았어, 어쩌면 더 적게.",
    "그녀는 “다시는 안 돼”라고 했고 진심이었어.",
    "날 믿어, 그가 말했다. 잘될 거야.",
};

}  // namespace kestrum::testing
