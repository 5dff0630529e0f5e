/*
 * Checks how an exception passed to TApplication::HandleException is shown and reported, and tests
 * the report window that comes after. The fixture installs a RecordingMessenger, which captures
 * message boxes and answers them from a scripted list. It also gives its TPubFrm a report opener
 * that records the message, class name and detail instead of opening a window. A Yes answer must
 * produce one report, No none, and EAbort neither a box nor a report. The report window's text
 * must survive copying to the clipboard and saving to a file.
 */
#include "core/Errors.h"
#include "support/RecordingMessenger.h"
#include "ui/shell/TApplication.h"
#include "ui/shell/TProblemReportFrm.h"
#include "ui/base/TPubFrm.h"

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// One recorded call of the report opener, with its three arguments in order.
struct Report {
    QString message, className, detail;
};

class PubFrm : public ::testing::Test {
protected:
    // Installed before any test code runs, so every box is captured and answered from `answers`.
    void SetUp() override {
        SetMessenger(&messages);
        pubFrm.SetReportOpener([this](const QString& m, const QString& c, const QString& d) { reports.append({m, c, d}); });
    }
    // Cleared so later tests keep no pointer to this fixture's messenger after it is destroyed.
    void TearDown() override { SetMessenger(nullptr); }

    RecordingMessenger messages;
    TPubFrm pubFrm;
    QList<Report> reports;
};

} // namespace

TEST_F(PubFrm, AsksWithTheExactTextAndOpensTheReportOnYes) {
    messages.answers = {TMsgResult::Yes};
    // The first constructor argument must come back as the report's message and the second as its
    // detail.
    TApplication::HandleException(std::make_exception_ptr(EDatabaseError("表 ware 不存在", "select * from ware")));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.Last(), "\r\n非常抱歉,系统遇到如下异常:\r\n\r\n表 ware 不存在\r\n\r\n"
                               "请参考相关异常说明,如果有必要点击\"是\"将此问题发送到我们的网站上!");
    EXPECT_EQ(messages.boxes.last().buttons, TMsgButtons::YesNo);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].message, "表 ware 不存在");
    EXPECT_EQ(reports[0].className, "EDatabaseError");
    EXPECT_EQ(reports[0].detail, "select * from ware");
}

TEST_F(PubFrm, NoReturnsToTheProgramWithoutAReport) {
    messages.answers = {TMsgResult::No};
    TApplication::HandleException(std::make_exception_ptr(std::out_of_range("index 7")));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().contains("index 7"));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(PubFrm, SilentAbortShowsNothing) {
    TApplication::HandleException(std::make_exception_ptr(EAbort()));
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_TRUE(reports.isEmpty());
}

// Known types are named by their class, with the std:: prefix for standard ones. An int matches no
// known type and gets fixed fallback texts for both the class name and the message.
TEST_F(PubFrm, NamesTheClassOfEveryKindOfError) {
    EXPECT_EQ(TPubFrm::ErrorClassName(std::make_exception_ptr(Exception("x"))), "Exception");
    EXPECT_EQ(TPubFrm::ErrorClassName(std::make_exception_ptr(std::out_of_range("x"))), "std::out_of_range");
    EXPECT_EQ(TPubFrm::ErrorClassName(std::make_exception_ptr(42)), "未知类型");
    EXPECT_EQ(TApplication::ErrorMessage(std::make_exception_ptr(42)), "未知错误");
}

TEST(ProblemReportFrm, ShowsTheErrorAndLetsTheUserCopyAndSaveIt) {
    TProblemReportFrm frm("除数为零", "EZeroDivide", "select 1/0");
    const QString text = frm.ReportText();
    for (const char* part : {"除数为零", "EZeroDivide", "select 1/0"}) EXPECT_TRUE(text.contains(part)) << part;

    frm.CopyReport();
    EXPECT_EQ(QApplication::clipboard()->text(), text);

    QTemporaryDir dir;
    ASSERT_TRUE(frm.SaveReport(dir.filePath("报告.txt")));
    QFile saved(dir.filePath("报告.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), text);
}

TEST(ProblemReportFrm, SayItWhenTheFileCannotBeWritten) {
    RecordingMessenger messages;
    SetMessenger(&messages);
    TProblemReportFrm frm("x", "Exception", {});
    // The folder does not exist, so the write fails. The failure is returned and also told to the
    // user in one box.
    EXPECT_FALSE(frm.SaveReport("/nonexistent-folder/report.txt"));
    EXPECT_EQ(messages.boxes.size(), 1);
    SetMessenger(nullptr);
}
