// "mailto:" addresses for the desktop's mail program (RFC 6068).

#include <gtest/gtest.h>

#include "engine/native/MailtoAddress.h"
#include "engine/native/Native.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

TEST(Mailto, EncodesEverythingThatCouldBreakTheAddress) {
  struct Case {
    const char* to;
    const char* subject;
    const char* body;
    const char* expected;
  };
  const Case cases[] = {
      {"", "", "", "mailto:"},
      {"jo@example.org", "", "", "mailto:jo@example.org"},
      {"", "Velmora Brevio Post: Tom's Show\n\n", "",
       "mailto:?subject=Velmora%20Brevio%20Post%3A%20Tom%27s%20Show%0D%0A%0D%0A"},
      {"a+b@example.org", "x&y=z", "line one\r\nline two?#",
       "mailto:a+b@example.org?subject=x%26y%3Dz&body=line%20one%0D%0Aline%20two%3F%23"},
      {"evil@example.org?cc=other@example.org", "", "",
       "mailto:evil@example.org%3Fcc%3Dother@example.org"},
      {"", "", "caf\xc3\xa9 100%", "mailto:?body=caf%C3%A9%20100%25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(mailtoAddress(c.to, c.subject, c.body), c.expected);
  }
}

// A backend that opens addresses, as the window does.
class OpeningNative : public Native {
 public:
  using Native::Native;
  std::vector<std::string> opened;

 protected:
  void platformOpenUrl(const std::string& url) override { opened.push_back(url); }
};

TEST(Mailto, ComposersWithoutAPlatformOfTheirOwnOpenAnAddress) {
  Runtime rt;
  OpeningNative native(rt);
  native.showMailComposer("jo@example.org", "Hi there", "", false);
  native.showSocialComposer("twitter", "msg", "", "https://twitter.example/intent/tweet?text=msg");
  native.showSocialComposer("twitter", "msg", "");  // no web page to fall back on: nothing opens
  const std::vector<std::string> expected = {"mailto:jo@example.org?subject=Hi%20there",
                                             "https://twitter.example/intent/tweet?text=msg"};
  EXPECT_EQ(native.opened, expected);
  EXPECT_EQ(native.log().size(), 3u) << "every composer is recorded whatever the backend does";
}

}  // namespace
}  // namespace engine
