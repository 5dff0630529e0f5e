// Tools-menu links: stored as the settings window writes them, and safe to run: only whole
// http(s) addresses for web links, program parameters split as a command line.

#include "data/DatabaseCreator.h"
#include "support/SchemaTest.h"
#include "tools/TLink.h"

#include <QTemporaryFile>

namespace {
class LinkTest : public SchemaTest {};
} // namespace

INSTANTIATE_DB_TEST(LinkTest);

// Runs the whole round trip on one row: the key comes from a fresh TLinkSet, which must hold
// exactly that one row, and each later step loads by that key, so it checks what was stored rather
// than the object in memory.
TEST_P(LinkTest, ALinkIsInsertedLoadedChangedAndDeleted) {
    TLink web{.Title = QStringLiteral("公司网站"), .lpFile = TLink::WebLinkFile,
              .lpParameters = QStringLiteral("https://example.com/"), .Note = QStringLiteral("说明")};
    ASSERT_TRUE(web.Insert());
    TLinkSet links;
    ASSERT_EQ(links.RecordCount(), 1);
    const int id = links.IdFld->AsInteger();
    TLink loaded;
    ASSERT_TRUE(loaded.Load(id));
    EXPECT_EQ(loaded.Id, id);
    EXPECT_TRUE(loaded.IsWebLink());
    EXPECT_EQ(loaded.lpParameters, QStringLiteral("https://example.com/"));
    EXPECT_EQ(loaded.Note, QStringLiteral("说明"));
    loaded.Title = QStringLiteral("网站");
    EXPECT_TRUE(loaded.Update());
    TLink again;
    ASSERT_TRUE(again.Load(id));
    EXPECT_EQ(again.Title, QStringLiteral("网站"));
    EXPECT_TRUE(again.Delete());
    // Once the row is deleted, loading by the same key and deleting again both report false rather
    // than throwing.
    EXPECT_FALSE(again.Load(id));
    EXPECT_FALSE(again.Delete());
}

TEST(Link, OnlyAWholeHttpOrHttpsAddressIsOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Only an http or https scheme, in either case, followed by a host is accepted; a bare scheme,
    // other schemes, a missing scheme, text with spaces and shell characters, and a network share
    // path are all refused.
    const QList<Case> cases{{"http://example.com", true},
                            {"https://example.com/a?b=1", true},
                            {"HTTP://EXAMPLE.COM", true},
                            {"http://", false},
                            {"", false},
                            {"javascript:alert(1)", false},
                            {"file:///etc/passwd", false},
                            {"ftp://example.com", false},
                            {"example.com", false},
                            {"http://exa mple.com; rm -rf ~", false},
                            {"\\\\server\\share\\x.exe", false}};
    for (const Case& c : cases) {
        const TLink link{.lpFile = TLink::WebLinkFile, .lpParameters = QString::fromUtf8(c.address)};
        // The address is streamed with a failure so that the failing case is named.
        EXPECT_EQ(link.WebAddress().isValid(), c.opened) << c.address;
    }
}

TEST(Link, ProgramParametersBecomeSeparateArgumentsWithoutAShell) {
    const TLink link{.lpFile = QStringLiteral("/usr/bin/touch"),
                     .lpParameters = QStringLiteral("\"/tmp/a b\" $(whoami) x;y")};
    // The quotes keep "/tmp/a b" as one argument with its space, while $(whoami) and the semicolon
    // stay literal text because no shell reads them.
    EXPECT_EQ(link.Arguments(), (QStringList{"/tmp/a b", "$(whoami)", "x;y"}));
}

TEST(Link, TheEditorsChecksNameEveryProblem) {
    EXPECT_EQ((TLink{.lpFile = TLink::WebLinkFile, .lpParameters = QStringLiteral("http://")}.Problems()),
              (QStringList{"\"标题\" 不能为空", "\"网址\" 不能为空且应以 \"http://\" 开头"}));
    EXPECT_EQ((TLink{.Title = QStringLiteral("x"), .lpFile = QString()}.Problems()), QStringList{"\"文件地址\" 不能为空"});
    // A program path that does not exist is named in the message; an existing one such as /bin/sh
    // leaves the list empty.
    EXPECT_EQ((TLink{.Title = QStringLiteral("x"), .lpFile = QStringLiteral("/no/such/program")}.Problems()),
              QStringList{"文件 /no/such/program 不存在"});
    EXPECT_TRUE((TLink{.Title = QStringLiteral("x"), .lpFile = QStringLiteral("/bin/sh")}.Problems()).isEmpty());
}
