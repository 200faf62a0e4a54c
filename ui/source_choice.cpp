/*
 * Turns the table of source formats into the open dialog's filter string, and a fixed list of
 * frame rates into captions and numbers. Both frame rate functions read kFrameRates, so a caption
 * and its number cannot drift apart.
 */
#include "ui/source_choice.h"

#include <array>
#include <string_view>

#include "core/condense/source_format.h"

namespace kestrum {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Patterns(const SourceFormatInfo& format) {
  QStringList patterns;
  for (std::string_view extension : format.extensions) {
    patterns << QStringLiteral("*.") + FromView(extension);
  }
  return patterns.join(u' ');
}

constexpr std::array<std::string_view, 8> kFrameRates = {"23.976", "24", "25",    "29.97",
                                                         "30",     "50", "59.94", "60"};

}  // namespace

QString OpenFilter() {
  const auto formats = SourceFormats();
  QStringList every;
  for (const SourceFormatInfo& format : formats) {
    for (const QString& pattern : Patterns(format).split(u' ')) {
      // An extension that several formats share is listed once under "Subtitles".
      if (!every.contains(pattern)) every << pattern;
    }
  }
  QStringList parts;
  // The table must not be empty, as front() needs an entry. "Subtitles" takes the second place, so
  // from there on a filter's index is one more than its format's index in the table.
  parts << FromView(formats.front().filterCaption) << Patterns(formats.front());
  parts << QStringLiteral("Subtitles") << every.join(u' ');
  for (const SourceFormatInfo& format : formats.subspan(1)) {
    parts << FromView(format.filterCaption) << Patterns(format);
  }
  parts << QStringLiteral("All files") << QStringLiteral("*.*");
  return parts.join(u'|');
}

QStringList FrameRateCaptions() {
  QStringList captions{QStringLiteral("From the file")};
  for (std::string_view rate : kFrameRates) captions << FromView(rate);
  return captions;
}

double FrameRateOfItem(int index) {
  // Item 0 is "From the file", so item 1 stands for the first rate, 23.976. Any index outside the
  // list gives 0 as well.
  if (index <= 0 || index > static_cast<int>(kFrameRates.size())) return 0;
  return FromView(kFrameRates[static_cast<std::size_t>(index - 1)]).toDouble();
}

}  // namespace kestrum
