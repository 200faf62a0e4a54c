// One run as both programs ask for it: a result kept and written alike, a
// guarded file, and nothing written by a run that fails.
#include "core/run/condense_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/output/writer_factory.h"
#include "support/expect_error.h"
#include "support/temp_dir.h"
#include "xml/xml_parser.h"

namespace kestrum {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// The second cue ends at 00:10:02, just past the ten-minute mark, so it closes the first block
// together with cue one: "One two" and "three" make 3 words. The third cue starts after that and
// is left to a second block of 1 word. Changing a time or a word here changes the counts the first
// test expects.
constexpr std::string_view kFilm =
    "1\n00:00:01,000 --> 00:00:02,000\nOne two\n\n"
    "2\n00:10:00,500 --> 00:10:02,000\nthree\n\n"
    "3\n00:12:00,000 --> 00:12:01,000\nfour\n\n";

// A stream that keeps what is written.
class StringOutput : public ByteOutput {
 public:
  // Appending lets the bytes arrive in several calls, so text ends up as the whole output in
  // order.
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// All but the format stays at the defaults of RunSettings, which is where the ten minutes in names
// such as film_10min.txt come from.
RunSettings InFormat(OutputFormat format) {
  RunSettings settings;
  settings.format = format;
  return settings;
}

// An empty path leaves the naming to the run. A non-null kept asks for the merged result in memory
// as well as in the file; it is only borrowed and must outlive the call to Condense.
RunOutput ToFile(const std::string& path, Condensed* kept = nullptr) {
  return {.path = path, .stream = nullptr, .kept = kept};
}

// With no detector to make, the sources here stay plain ASCII, and the run reports them as read in
// UTF-8.
RunLibraries Libraries() { return {.makeDetector = nullptr, .makeXmlParser = MakeXmlParser}; }

TEST(CondenseRun, KeptResultIsTheOneWrittenBesideTheSourceWithItsTextsCounted) {
  TempDir dir;
  const std::string film = dir.Write("film.srt", std::string(kFilm));
  const std::vector<std::string> sources{film};
  CondenseRun run(sources, Libraries());
  Condensed kept;
  const RunResult result =
      run.Condense({.path = film, .bytes = {}}, InFormat(OutputFormat::kTxt), ToFile("", &kept));
  // No path was given, so the name is built from the source: film, the block length, and the
  // extension of the format.
  EXPECT_EQ(result.written, dir.File("film_10min.txt"));
  EXPECT_EQ(result.readAs, &Utf8Encoding());
  EXPECT_EQ(result.merge.counts.cues, 3);
  EXPECT_EQ(result.merge.counts.blocks, 2);
  // What the window saves of a kept result is the file written.
  LineList lines;
  // WriteKept needs the lines of the source beside the kept result, so they are loaded again in
  // the encoding the run reported.
  run.Load({.path = film, .bytes = {}}, &Utf8Encoding(), lines);
  StringOutput expected;
  run.WriteKept(kept, lines, film, InFormat(OutputFormat::kTxt), expected);
  EXPECT_EQ(ReadBytes(result.written), expected.text);
  // Stops the test here if the count is wrong, as the next lines index both blocks.
  ASSERT_EQ(kept.timeline.blocks.size(), 2U);
  EXPECT_EQ(kept.timeline.blocks[0].words, 3);
  EXPECT_EQ(kept.timeline.blocks[1].words, 1);
}

// One merge goes three ways: straight to a file, to a file while also being kept, and to a stream.
// Comparing both others with file "a" shows that keeping the result does not alter a byte.
TEST(CondenseRun, StreamedAndKeptMergesWriteTheSameBytes) {
  for (const OutputFormat format : {OutputFormat::kSrt, OutputFormat::kMarkdown}) {
    TempDir dir;
    const std::string film = dir.Write("film.srt", std::string(kFilm));
    const std::vector<std::string> sources{film};
    CondenseRun run(sources, Libraries());
    const RunResult streamed =
        run.Condense({.path = film, .bytes = {}}, InFormat(format), ToFile(dir.File("a")));
    Condensed kept;
    run.Condense({.path = film, .bytes = {}}, InFormat(format), ToFile(dir.File("b"), &kept));
    StringOutput out;
    run.Condense({.path = film, .bytes = {}}, InFormat(format), {.path = {}, .stream = &out});
    EXPECT_EQ(streamed.written, dir.File("a"));
    EXPECT_EQ(ReadBytes(dir.File("a")), ReadBytes(dir.File("b")));
    EXPECT_EQ(ReadBytes(dir.File("a")), out.text);
  }
}

// The result's default name, film_10min.srt, is also listed as a source, so the run has to refuse
// before it opens that file for writing.
TEST(CondenseRun, RefusesToReplaceASourceBeforeMergingIt) {
  TempDir dir;
  const std::string film = dir.Write("film.srt", std::string(kFilm));
  const std::string result = dir.Write("film_10min.srt", "kept");
  const std::vector<std::string> sources{film, result};
  CondenseRun run(sources, Libraries());
  EXPECT_THROW_MSG(run.Condense({.path = film, .bytes = {}}, {}, {}), SameOutputError,
                   "would overwrite " + result + ", a source of this run");
  // Unchanged content shows that the refusal came before any write.
  EXPECT_EQ(ReadBytes(result), "kept");
  // Nor a result this run wrote, even when it is asked for by another name.
  run.Condense({.path = result, .bytes = {}}, {}, {.path = dir.File("out.srt")});
  // The run remembers out.srt from the merge above. The "./" spells the same file differently, so
  // comparing the paths as plain text would not catch it.
  EXPECT_THROW(run.Condense({.path = film, .bytes = {}}, {}, {.path = dir.File("./out.srt")}),
               SameOutputError);
}

// The first cue is good and the second has a letter in its minutes, so the merge fails after it
// has begun. Neither the old file nor the stream may show a trace of the first cue.
TEST(CondenseRun, AFailedMergeWritesNothingAnywhere) {
  TempDir dir;
  const std::string film =
      dir.Write("film.srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:0x:01,000 --> 1\nB\n");
  const std::string old = dir.Write("old.srt", "old");
  const std::vector<std::string> sources{film};
  CondenseRun run(sources, Libraries());
  EXPECT_THROW(run.Condense({.path = film, .bytes = {}}, {}, {.path = old}), Error);
  EXPECT_EQ(ReadBytes(old), "old");
  StringOutput out;
  EXPECT_THROW(run.Condense({.path = film, .bytes = {}}, {}, {.path = {}, .stream = &out}), Error);
  EXPECT_EQ(out.text, "");
}

}  // namespace
}  // namespace kestrum
