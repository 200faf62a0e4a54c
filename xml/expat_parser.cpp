#include <expat.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "xml/xml_parser.h"

namespace kestrum {
namespace {

// Lines go to expat in pieces of about this size: few calls, little memory.
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

// One parse: expat's callbacks forward to the handler. An exception must not
// cross expat's C frames, so one thrown by the handler stops the parser and
// is thrown again once expat has returned.
class ExpatParse {
 public:
  explicit ExpatParse(XmlHandler& handler) : handler_(handler), parser_(XML_ParserCreate("UTF-8")) {
    if (parser_ == nullptr) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &ExpatParse::OnStart, &ExpatParse::OnEnd);
    XML_SetCharacterDataHandler(parser_, &ExpatParse::OnText);
  }
  ExpatParse(const ExpatParse&) = delete;
  ExpatParse& operator=(const ExpatParse&) = delete;
  ~ExpatParse() { XML_ParserFree(parser_); }

  void Feed(std::string_view bytes, bool last) {
    const XML_Status status = XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()),
                                        last ? XML_TRUE : XML_FALSE);
    if (thrown_) std::rethrow_exception(thrown_);
    if (status == XML_STATUS_ERROR) ThrowMalformed();
  }

 private:
  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* self = static_cast<ExpatParse*>(data);
    self->Forward([&] {
      self->attributes_.clear();
      for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
        self->attributes_.push_back({at[0], at[1]});
      }
      self->handler_.StartElement(
          name, self->attributes_,
          static_cast<std::int64_t>(XML_GetCurrentLineNumber(self->parser_)));
    });
  }

  static void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* self = static_cast<ExpatParse*>(data);
    self->Forward([&] { self->handler_.EndElement(name); });
  }

  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto* self = static_cast<ExpatParse*>(data);
    self->Forward(
        [&] { self->handler_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
  }

  template <typename Call>
  void Forward(const Call& call) {
    if (thrown_) return;
    try {
      call();
    } catch (...) {
      // Kept, not dropped: Feed throws it again once expat has returned.
      thrown_ = std::current_exception();
      XML_StopParser(parser_, XML_FALSE);
    }
  }

  [[noreturn]] void ThrowMalformed() {
    FormatError error(std::string("The XML is not well-formed: ") +
                      XML_ErrorString(XML_GetErrorCode(parser_)));
    error.Explain(static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_)),
                  "A TTML or DFXP file is XML: every element is closed, attribute values are "
                  "quoted, and a '&' or '<' in text is written as &amp; or &lt;.");
    throw error;
  }

  XmlHandler& handler_;
  XML_Parser parser_;
  std::vector<XmlAttribute> attributes_;
  std::exception_ptr thrown_;
};

class ExpatParser : public XmlParser {
 public:
  void Parse(const LineList& source, XmlHandler& handler) override {
    ExpatParse parse(handler);
    // Expat reads line ends as XML does (CR LF, CR and LF each end one
    // line), so a loaded file's own bytes go in as they are.
    if (const std::optional<std::string_view> text = source.TextWithLineEnds()) {
      for (std::size_t at = 0; at < text->size(); at += kPieceSize) {
        parse.Feed(text->substr(at, kPieceSize), false);
      }
      parse.Feed({}, true);
      return;
    }
    std::string piece;
    piece.reserve(kPieceSize + 1024);
    for (LineList::Reader lines(source); !lines.AtEnd();) {
      piece.append(lines.Next()).push_back('\n');
      if (piece.size() >= kPieceSize) {
        parse.Feed(piece, false);
        piece.clear();
      }
    }
    parse.Feed(piece, true);
  }
};

}  // namespace

std::unique_ptr<XmlParser> MakeXmlParser() { return std::make_unique<ExpatParser>(); }

}  // namespace kestrum
