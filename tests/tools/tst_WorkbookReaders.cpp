// Reading workbooks: the cell kinds of .xlsx, and every kind of bad file ending in a clear
// message rather than a crash.

#include "WorkbookFiles.h"
#include "core/Errors.h"
#include "core/TDataSet.h"
#include "core/TField.h"
#include "core/TTableExport.h"
#include "tools/TWorkbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test writes its files into its own temporary directory, which is removed with the fixture.
class WorkbookReaderTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(WorkbookReaderTest, XlsxCellsOfEveryKindAreRead) {
    // The second shared string is built from two runs, 品 and 名, plus a phonetic run; Titles
    // expects "品名", so the phonetic run is left out.
    const QByteArray shared =
        "<si><t>货号</t></si><si><r><t>品</t></r><r><t>名</t></r><rPh><t>ピン</t></rPh></si>";
    // Style indexes 1 and 2 point at date formats (custom 164 and built-in 14); index 3 points at
    // a bracketed colour format, which has to stay a number.
    const QByteArray styles =
        R"(<numFmts><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/><numFmt numFmtId="165" formatCode="[Red]0.00"/></numFmts>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/><xf numFmtId="165"/></cellXfs>)";
    // Row 2 reaches column I, so the sheet is nine columns wide; row 3 is absent, and row 4 refers
    // to shared string 99, which does not exist.
    const QByteArray sheet =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>A-01</t></is></c><c r="B2" t="str"><v>螺丝</v></c>)"
        R"(<c r="C2"><v>12.5</v></c><c r="D2" s="1"><v>45292</v></c><c r="E2" s="2"><v>45292.5</v></c>)"
        R"(<c r="F2" s="3"><v>7</v></c><c r="G2" t="b"><v>1</v></c><c r="I2"><f>1+1</f><v>2</v></c></row>)"
        R"(<row r="4"><c r="A4"><v>4</v></c><c r="B4" t="s"><v>99</v></c><c r="C4"/></row>)";
    WriteXlsx(Path("a.xlsx"), sheet, shared, styles);
    const TWorkbook book = ReadWorkbook(Path("a.xlsx"));
    ASSERT_EQ(book.Sheets.size(), 1);
    const TSheet& s = book.Sheets[0];
    EXPECT_EQ(s.Name, "Sheet1");
    // Titles is padded to the sheet's width of nine with empty strings.
    EXPECT_EQ(s.Titles(), (QStringList{"货号", "品名", "", "", "", "", "", "", ""}));
    EXPECT_EQ(s.Cell(1, 0), QVariant("A-01"));
    EXPECT_EQ(s.Cell(1, 1), QVariant("螺丝"));
    EXPECT_EQ(s.Cell(1, 2), QVariant(12.5));
    // Serial 45292 with date style 1 reads as 2024-01-01 at midnight.
    EXPECT_EQ(s.Cell(1, 3).toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // Style 2 uses built-in format 14, and the .5 fraction is half a day, so the time is 12:00.
    EXPECT_EQ(s.Cell(1, 4).toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    // The colour in brackets in format 165 must not make the cell count as a date.
    EXPECT_EQ(s.Cell(1, 5), QVariant(7.0)); // a colour in brackets is not a date
    EXPECT_EQ(s.Cell(1, 6), QVariant(true));
    EXPECT_FALSE(s.Cell(1, 7).isValid()); // the empty cell between
    // A formula cell yields its cached value, 2, not the formula text.
    EXPECT_EQ(s.Cell(1, 8), QVariant(2.0));
    // Rows are indexed by row number, so the gap at row 3 becomes an empty row and row 4 is index
    // 3.
    EXPECT_EQ(s.Rows.size(), 4); // row 3 is missing and stays empty
    EXPECT_TRUE(s.Rows[2].isEmpty());
    // A shared-string index past the end yields an invalid cell rather than an error.
    EXPECT_FALSE(s.Cell(3, 1).isValid()); // a shared string that does not exist
}

TEST_F(WorkbookReaderTest, WorkbookWrittenByTheExportIsReadBackInTheSameProgram) {
    TDataSet ds;
    TField* code = ds.Add<TWideStringField>("Code");
    TField* price = ds.Add<TFloatField>("Price");
    ds.Open();
    ds.AppendRecord({"A-01", 2.5});
    // The second row has a null price; only its code is checked on reading back.
    ds.AppendRecord({"长名称", QVariant()});
    ExportTable(ds, {{"货号", code}, {"单价", price}}, TExportFormat::Excel, Path("e.xlsx"));
    // QList::value gives a default TSheet if no sheet was read, so the checks fail instead of
    // indexing out of range.
    const TSheet s = ReadWorkbook(Path("e.xlsx")).Sheets.value(0);
    EXPECT_EQ(s.Titles(), (QStringList{"货号", "单价"}));
    EXPECT_EQ(s.Cell(1, 0), QVariant("A-01"));
    EXPECT_EQ(s.Cell(1, 1).toDouble(), 2.5);
    EXPECT_EQ(s.Cell(2, 0), QVariant("长名称"));
}

TEST_F(WorkbookReaderTest, CellOfAHundredThousandCharactersIsReadWhole) {
    // A single inline string of 100,000 characters must come back whole, not cut short.
    const QByteArray text(100000, 'x');
    WriteXlsx(Path("long.xlsx"),
              R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + text + "</t></is></c></row>");
    EXPECT_EQ(ReadWorkbook(Path("long.xlsx")).Sheets[0].Cell(0, 0).toString().size(), 100000);
}

TEST_F(WorkbookReaderTest, EmptySheetGivesNoRows) {
    // A sheet with empty sheet data still counts as a sheet, but has no rows and no titles.
    WriteXlsx(Path("empty.xlsx"), "");
    const TWorkbook book = ReadWorkbook(Path("empty.xlsx"));
    ASSERT_EQ(book.Sheets.size(), 1);
    EXPECT_TRUE(book.Sheets[0].Rows.isEmpty());
    EXPECT_TRUE(book.Sheets[0].Titles().isEmpty());
}

TEST_F(WorkbookReaderTest, BadFilesEndInAClearMessage) {
    WriteXlsx(Path("good.xlsx"), R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    QFile good(Path("good.xlsx"));
    good.open(QIODevice::ReadOnly);
    // The bytes of a valid workbook are kept so that the cut case can write the first half of
    // them.
    const QByteArray goodBytes = good.readAll();
    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* message;
    };
    // Each case writes a different kind of bad file, and the message must contain the text given
    // for it: not a workbook, damaged, or encrypted.
    const Case cases[] = {
        {"text.xlsx", [](const QString& f) { WriteBytes(f, "name,price\nA,1\n"); }, "不是Excel工作簿"},
        {"empty.xls", [](const QString& f) { WriteBytes(f, ""); }, "不是Excel工作簿"},
        {"cut.xlsx", [&](const QString& f) { WriteBytes(f, goodBytes.left(goodBytes.size() / 2)); },
         "已损坏"},
        {"encrypted.xlsx", [&](const QString& f) { WriteBytes(f, ole + QByteArray(600, '\0')); }, "已加密"},
        {"noworkbook.xlsx",
         [](const QString& f) {
             WriteZip(f, {{"hello.txt", "hi"}});
         },
         "已损坏"},
        {"badxml.xlsx", [](const QString& f) { WriteXlsx(f, "<row><c r=\"A1\"><v>1</v></row>"); }, "已损坏"},
        {"badref.xlsx",
         [](const QString& f) { WriteXlsx(f, R"(<row r="1"><c r="ZZZZ1"><v>1</v></c></row>)"); }, "已损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Path(c.name));
        try {
            ReadWorkbook(Path(c.name));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }
    // A file that does not exist also ends in an Exception.
    EXPECT_THROW(ReadWorkbook(Path("missing.xlsx")), Exception);
}

TEST(CellReference, ParsesColumnsAndRowsWithinTheLimits) {
    struct Case {
        const char* ref;
        bool ok;
        int row, column;
    };
    // Columns are counted in base 26 from A as 0, so Z is 25 and AA is 26; rows count from 1, so
    // row 10 becomes 9. XFD1048576 is the last cell allowed, and one column or row beyond it is
    // refused.
    const Case cases[] = {{"A1", true, 0, 0},    {"Z10", true, 9, 25},
                          {"AA1", true, 0, 26},  {"XFD1048576", true, 1048575, 16383},
                          {"XFE1", false, 0, 0}, {"A1048577", false, 0, 0},
                          {"A0", false, 0, 0},   {"1A", false, 0, 0},
                          {"A", false, 0, 0}};
    for (const Case& c : cases) {
        int row = -1, column = -1;
        // row and column start at -1, so a case that parses is seen to have set both.
        EXPECT_EQ(ParseCellRef(QString::fromLatin1(c.ref), row, column), c.ok) << c.ref;
        if (c.ok) EXPECT_EQ(std::pair(row, column), std::pair(c.row, c.column)) << c.ref;
    }
}

TEST(DateSerial, CountsTheLeapDayThatNeverWas) {
    EXPECT_EQ(DateFromSerial(1).date(), QDate(1900, 1, 1));
    // Serial 60 stands for the 29 February 1900 that spreadsheets count although it never existed,
    // so 59 is 28 February and 61 is 1 March.
    EXPECT_EQ(DateFromSerial(59).date(), QDate(1900, 2, 28));
    EXPECT_EQ(DateFromSerial(61).date(), QDate(1900, 3, 1));
    EXPECT_EQ(DateFromSerial(45292).date(), QDate(2024, 1, 1));
}

// Small files that would expand into huge workbooks: the limits hold for the whole workbook,
// whichever way the size is reached, and the reader refuses with a clear message.
TEST_F(WorkbookReaderTest, SmallFilesThatExpandIntoHugeWorkbooksAreRefused) {
    // The sheet XML is written with the main spreadsheet namespace, as in a real workbook.
    const QByteArray ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    // A workbook whose sheets all name the one sheet part.
    auto sameSheetListed = [&](const QString& file, int sheets, const QByteArray& sheetData) {
        QByteArray list;
        // Every sheet entry points at rId1, so a single sheet part is read once for each sheet
        // listed.
        for (int i = 1; i <= sheets; ++i) list += QString(R"(<sheet name="S%1" sheetId="%1" r:id="rId1"/>)").arg(i).toUtf8();
        WriteZip(file, {{"xl/workbook.xml",
                         "<workbook" + ns +
                             R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
                             list + "</sheets></workbook>"},
                        {"xl/_rels/workbook.xml.rels",
                         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
                        {"xl/worksheets/sheet1.xml", "<worksheet" + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"}});
    };
    QByteArray wideRows;
    // Four hundred rows, each holding one cell in the last column, XFD, so each row is 16,384
    // columns wide.
    for (int r = 1; r <= 400; ++r) wideRows += QString(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)").arg(r).toUtf8();
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"far-rows.xlsx", [&](const QString& f) { sameSheetListed(f, 60, R"(<row r="1048576"><c><v>1</v></c></row>)"); }},
        {"wide-rows.xlsx", [&](const QString& f) { WriteXlsx(f, wideRows); }},
        {"many-bytes.xlsx", [&](const QString& f) { sameSheetListed(f, 20, QByteArray(20 << 20, ' ')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Path(c.name));
        // Each file stays under 200,000 bytes on disk, so the refusal has to come from the
        // expanded size.
        EXPECT_LT(QFileInfo(Path(c.name)).size(), 200'000);
        try {
            ReadWorkbook(Path(c.name));
            ADD_FAILURE() << "read whole";
        } catch (const Exception& e) {
            // The message names the file and says it is too large to import.
            EXPECT_TRUE(e.Message().contains(QString(c.name) + " 太大,无法导入")) << e.Message().toStdString();
        }
    }
    // Within the limits the same shapes read as they are.
    sameSheetListed(Path("two.xlsx"), 2, R"(<row r="1000"><c><v>1</v></c></row>)");
    const TWorkbook book = ReadWorkbook(Path("two.xlsx"));
    ASSERT_EQ(book.Sheets.size(), 2);
    // Row 1000 alone makes the sheet 1000 rows long, with the earlier rows empty.
    EXPECT_EQ(book.Sheets[1].Rows.size(), 1000);
}

// Real .xls files (written by a spreadsheet library) are read through the helper process, and
// every file of the fuzz seeds, regressions included, ends in cells or a clear message.
TEST_F(WorkbookReaderTest, XlsFilesAreReadThroughTheHelperProcess) {
    // goods.xls is checked cell by cell, and sheets.xls must give three sheets.
    const QDir seeds(TRADEBOOK_SEEDS);
    const TWorkbook goods = ReadWorkbook(seeds.filePath("goods.xls"));
    ASSERT_EQ(goods.Sheets.size(), 1);
    const TSheet& sheet = goods.Sheets[0];
    EXPECT_EQ(sheet.Name, "货品");
    EXPECT_EQ(sheet.Titles(), QStringList({"编号", "名称", "单位", "进价", "日期"}));
    EXPECT_EQ(sheet.Cell(1, 1).toString(), "螺丝 M3");
    EXPECT_DOUBLE_EQ(sheet.Cell(1, 3).toDouble(), 0.25);
    EXPECT_EQ(sheet.Cell(1, 4).toDateTime().date(), QDate(2026, 3, 1));
    EXPECT_EQ(ReadWorkbook(seeds.filePath("sheets.xls")).Sheets.size(), 3);

    // Every seed file must either read or fail with an Exception whose message names that file.
    for (const QString& name : seeds.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        try {
            ReadWorkbook(seeds.filePath(name));
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
        }
    }
}

TEST_F(WorkbookReaderTest, AHelperThatCrashesEndsInAClearMessage) {
    const QString helper = Path("crashing-helper");
    // The helper is a shell script that kills itself with SIGSEGV, so the reader sees a crashed
    // process.
    WriteBytes(helper, "#!/bin/sh\nkill -SEGV $$\n");
    QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner);
    // The environment variable is saved before the helper path is set and put back at the end, so
    // later tests use the real helper.
    const QByteArray before = qgetenv("TRADEBOOK_XLS_HELPER");
    qputenv("TRADEBOOK_XLS_HELPER", helper.toLocal8Bit());
    try {
        ReadWorkbook(QDir(TRADEBOOK_SEEDS).filePath("goods.xls"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message says the named file could not be read.
        EXPECT_TRUE(e.Message().contains("无法读取goods.xls")) << e.Message().toStdString();
    }
    qputenv("TRADEBOOK_XLS_HELPER", before);
}
