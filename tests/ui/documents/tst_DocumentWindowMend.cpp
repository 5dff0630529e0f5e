// A save or delete that fails without telling why: the document window looks at the stored
// document and says what stands in the way (gone, approved, another operator's), and shows no
// empty box when nothing does.

#include "trade/TradeFixture.h"

#include "ui/documents/TDocumentBillFrm.h"
#include "ui/documents/TDocumentFinderFrm.h"

#include "core/TQyClientDataSet.h"

#include <optional>

namespace {

// Holds only the fields the window reads when it diagnoses a failure: the Id, the preparer, and
// the approver with the approval time.
struct RQuiet {
    int Id = 0;
    QString Code, Billman, Checkman;
    QDateTime BillTime, CheckTime;
};

// A kind whose save and delete fail without a message; Load reads `stored`.
struct TQuietBill {
    using Record = RQuiet;
    // A static member, so the test can change what Load returns after the window has loaded.
    // TearDown resets it so no case leaks into the next test.
    static inline std::optional<RQuiet> stored;
    // Load succeeds only when a stored record with the same Id exists; an empty `stored` plays a
    // deleted document.
    static bool Load(RQuiet& r) {
        if (!stored || stored->Id != r.Id) return false;
        r = *stored;
        return true;
    }
    // Save and Delete fail with an empty message, which forces the window to work out the cause
    // itself.
    static bool Save(RQuiet&, QString& message) {
        message.clear();
        return false;
    }
    static bool Delete(const RQuiet&, QString& message) {
        message.clear();
        return false;
    }
    static bool Check(RQuiet&) { return false; }
    static int PriorId(const RQuiet&) { return 0; }
    static int NextId(const RQuiet&) { return 0; }
    static bool LastId(int&) { return false; }
};

// The private holder is listed before the window base, so `m_lineSet` is constructed before the
// window's constructor receives its address.
class TQuietFrm : private TLineSetHolder<TQyClientDataSet>, public TDocumentBillFrm<TQuietBill> {
public:
    TQuietFrm()
        : TDocumentBillFrm(TDocumentWindowInfo{.Name = QStringLiteral("QuietFrm"), .Title = QStringLiteral("单据"),
                            .CaptionFormat = QStringLiteral("单据 - %1"), .LayoutKey = 0, .CreateRight = 0},
                           &m_lineSet, static_cast<QWidget*>(nullptr)) {}
    using TDocumentFrm::SetState;

protected:
    void ShowRecord(const RQuiet&) override {}
    RQuiet BuildRecord() override { return EditedRecord(); }
    QString Validate(const RQuiet&) override { return {}; }
    void PrintCurrent() override {}
    TDocumentFinderFrm* CreateFinder() override { return nullptr; }
};

} // namespace

class DocumentWindowMendTest : public TradeTest {
protected:
    void TearDown() override {
        // The shared record is cleared before the base teardown, so the next test starts with no
        // stored document.
        TQuietBill::stored.reset();
        TradeTest::TearDown();
    }
};

INSTANTIATE_DB_TEST(DocumentWindowMendTest);

TEST_P(DocumentWindowMendTest, AFailureWithoutAMessageShowsWhatTheStoredDocumentSays) {
    const QDateTime approved(QDate(2026, 3, 1), QTime(10, 30));
    struct Case {
        const char* name;
        std::optional<RQuiet> stored; // after the document was loaded
        QString save, drop;           // the boxes shown; empty: none
    };
    const QList<Case> cases{
        {"deleted elsewhere", std::nullopt, QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n单据已经被删除."),
         QStringLiteral("单据已经被删除.")},
        {"approved elsewhere", RQuiet{.Id = 5, .Billman = "sa", .Checkman = "bob", .CheckTime = approved},
         QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n单据已经被用户bob在2026-03-01 10:30:00时审核."),
         QStringLiteral("单据已经被其他用户bob审核,不允许删除.")},
        {"another operator's", RQuiet{.Id = 5, .Billman = "bob"},
         QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n操作员sa不是单据的编制人bob,不允许修改."),
         QStringLiteral("操作员sa不是单据的编制人bob,不允许删除.")},
        {"nothing in the way", RQuiet{.Id = 5, .Billman = "sa"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first loads document 5, prepared by "sa", then swaps in that case's version,
        // as if someone had changed it after loading.
        TQuietBill::stored = RQuiet{.Id = 5, .Billman = "sa"};
        TQuietFrm frm;
        ASSERT_TRUE(frm.LoadBill(5));
        TQuietBill::stored = c.stored;
        messages.boxes.clear();

        // A failed save leaves the window in Modified, so the user's edits are not lost.
        frm.SetState(TDocumentFrm::Modified);
        frm.SaveClick();
        EXPECT_EQ(messages.boxes.isEmpty() ? QString() : messages.Last(), c.save);
        EXPECT_EQ(frm.State(), TDocumentFrm::Modified);

        frm.SetState(TDocumentFrm::Browse);
        messages.boxes.clear();
        // Queues the Ok answer for the delete confirmation box, so DropClick goes on to the
        // failing Delete.
        messages.answers << TMsgResult::Ok;
        frm.DropClick();
        // The confirmation, then the diagnosis when there is one.
        ASSERT_GE(messages.boxes.size(), 1);
        // The first box is always the confirmation; anything after it is the diagnosis. A single
        // box means nothing was reported.
        EXPECT_EQ(messages.boxes.size() == 1 ? QString() : messages.Last(), c.drop);
        EXPECT_EQ(frm.State(), TDocumentFrm::Browse);
    }
}

// After New, the quiet failure must not be blamed on document 5. Looking up the old Id would find
// it gone and report a deletion, so the test expects no box and the New state.
TEST_P(DocumentWindowMendTest, ANewDocumentThatFailsQuietlyIsNotDiagnosedAsTheOneShownBefore) {
    TQuietBill::stored = RQuiet{.Id = 5, .Billman = "sa"};
    TQuietFrm frm;
    ASSERT_TRUE(frm.LoadBill(5));
    TQuietBill::stored.reset(); // the document shown before New is gone: not the new one's fault
    frm.NewClick();
    messages.boxes.clear();
    frm.SaveClick();
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.Last().toStdString();
    EXPECT_EQ(frm.State(), TDocumentFrm::New);
}
