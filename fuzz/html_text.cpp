// Text from the server and from other players on its way into HTML: escaped (chat lines, names),
// filtered (the hall banner), laid out as text runs, and reduced as the notice page is. Escaped
// text carries no markup of its own; valid text in gives valid text out of every run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "application/model/ChatProxy.h"
#include "engine/display/TextField.h"
#include "engine/web/HtmlText.h"
#include "fuzz/FuzzSupport.h"
#include "halvoret/common/vo/ChatNotify.h"

using namespace dorvane;

namespace {

void runsAreValid(const std::string& html, bool inputValid, const char* what) {
  const auto runs = engine::TextField::parseHtml(html, engine::TextFormat());
  if (!inputValid) return;
  for (const auto& run : runs) fuzzing::require(fuzzing::validUtf8(run.text), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzing::text(data, size);
  const bool valid = fuzzing::validUtf8(input);

  const std::string escaped = ChatProxy::escapeHtml(input);
  fuzzing::require(escaped.find('<') == std::string::npos && escaped.find('>') == std::string::npos,
                   "escaped text keeps a tag bracket");
  // Escaped text shows as exactly what was typed.
  if (valid) {
    std::string shown;
    for (const auto& run : engine::TextField::parseHtml(escaped, engine::TextFormat())) shown += run.text;
    fuzzing::require(shown == input, "escaped text does not show as typed");
  }

  runsAreValid(ChatProxy::bannerHtml(input), valid, "a banner run is not valid UTF-8");
  runsAreValid(input, valid, "a text run is not valid UTF-8");
  // Split on a character boundary: the codec hands over whole characters only.
  std::size_t cut = input.size() / 2;
  while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80) --cut;
  ChatNotify line;
  line.username = input.substr(0, cut);
  line.message = input.substr(cut);
  line.userID = 90001;
  runsAreValid(ChatProxy::formWorldText(line), valid, "a world line run is not valid UTF-8");

  const auto page = engine::HtmlText::reduce(input, "https://notice.example.com/index.html", "text/html");
  (void)page;
  return 0;
}
