// The body's HTML of the content editor turned into the text of an HTML layer.

#include <gtest/gtest.h>

#include "app/WebBrowserView.h"
#include "tests/app/AppTestSupport.h"

namespace marvique::test {
namespace {

TEST(LayerText, BodyTagsGoAndLineBreaksFollowParagraphsAndBreaks) {
  struct Case {
    const char* body;
    const char* text;
  };
  const Case cases[] = {
      {"<body>Hello</body>", "Hello"},
      {"<BODY>a<BR>b</BODY>", "a<BR >\r\nb"},
      {"<body style=\"color: red\"><p>one</p><p>two</p></body>", "\r\n<p >one</p >\r\n\r\n<p >two</p >\r\n"},
      {"<body>a<br>b<br><b>c</b></body>", "a<br >\r\nb<br >\r\n<b>c</b>"},
      // Only the exact tags: a paragraph with attributes and <pre> stay as they are.
      {"<body><p align=\"center\">x</p><pre>y</pre></body>", "<p align=\"center\">x</p >\r\n<pre>y</pre>"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TWebBrowserView::LayerTextFromBodyHtml(c.body).toStdString(), c.text) << c.body;
}

}  // namespace
}  // namespace marvique::test
