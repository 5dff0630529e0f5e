// Reading Excel 97-2003 workbooks through libfreexl, in a helper process.

#include "TWorkbook.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include <freexl.h>

namespace {

// Every freexl failure ends in this one message, so the user never sees a library status code.
// [[noreturn]] lets callers use it where a return would otherwise be needed.
[[noreturn]] void Unreadable(const QString& fileName) {
    throw Exception(QStringLiteral("\r\n无法读取%1: 文件不是有效的Excel工作簿,或已加密、已损坏.\t")
                        .arg(QFileInfo(fileName).fileName()));
}

// Deleter for unique_ptr, so the freexl handle is closed on every exit path, including the
// Exceptions thrown while sheets are read.
struct XlsCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};

// Maps one freexl cell to the workbook's value kinds. Integers become doubles, so numbers have one
// type. Dates and date-times are parsed from freexl's text into QDateTime, and times stay as text.
// A failed read or an unknown type gives an invalid QVariant, which counts as an empty cell.
QVariant ReadCell(const void* handle, unsigned row, unsigned short column) {
    FreeXL_CellValue cell{};
    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK) return {};
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return QDateTime(
            QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd")),
            QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QString::fromLatin1(cell.value.text_value);
    default:
        return {};
    }
}

// The helper's limits: a workbook within WorkbookLimits needs far less.
constexpr int HelperSeconds = 60;
// Both sides of the pipe must use the same QDataStream version, because the encoding of QVariant
// depends on it. WriteXlsCells and ReadXls both set this version.
constexpr auto StreamVersion = QDataStream::Qt_6_0;

TWorkbook ReadXlsHere(const QString& fileName) {
    const void* raw = nullptr;
    // freexl can hand back a handle even when opening fails, so that handle is closed before
    // throwing.
    if (freexl_open(QFile::encodeName(fileName).constData(), &raw) != FREEXL_OK) {
        if (raw) freexl_close(raw);
        Unreadable(fileName);
    }
    std::unique_ptr<const void, XlsCloser> handle(raw);
    unsigned int info = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Unreadable(fileName);
    unsigned int sheetCount = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
        Unreadable(fileName);

    TWorkbook book;
    qint64 bookRows = 0, bookCells = 0;
    for (unsigned short s = 0; s < sheetCount; ++s) {
        TSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, s, &name) == FREEXL_OK && name)
            sheet.Name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(raw, s) != FREEXL_OK ||
            freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
            Unreadable(fileName);
        // The size is checked before any cell is read. rows times columns is computed in 64 bits,
        // so a product such as 1048576 × 16384 cannot wrap, and it is then compared against
        // MaxCells.
        if (rows > unsigned(WorkbookLimits::MaxRows) || columns > WorkbookLimits::MaxColumns ||
            qint64(rows) * columns > WorkbookLimits::MaxCells)
            throw Exception(QStringLiteral("\r\n工作表%1太大,无法导入.\t").arg(sheet.Name));
        // These totals run over all sheets, so many mid-sized sheets together still stop at the
        // book limits.
        bookRows += rows;
        bookCells += qint64(rows) * columns;
        if (bookRows > WorkbookLimits::MaxBookRows || bookCells > WorkbookLimits::MaxBookCells)
            throw Exception(WorkbookTooLarge(fileName));
        sheet.Rows.reserve(rows);
        // Every cell within the declared dimensions is requested, so the reading time grows with
        // rows times columns, which the checks above bound.
        for (unsigned r = 0; r < rows; ++r) {
            QList<QVariant> cells;
            int last = -1;
            for (unsigned short c = 0; c < columns; ++c) {
                QVariant v = ReadCell(raw, r, c);
                if (v.isValid()) last = c;
                cells << v;
            }
            // A row with values only in columns 0 and 2 keeps size 3, with an invalid variant in
            // column 1. A row with no values becomes empty.
            cells.resize(last + 1); // trailing empty cells are not part of the row
            sheet.Rows << cells;
        }
        book.Sheets << sheet;
    }
    return book;
}

} // namespace

// The layout is: the sheet count as quint32, then for each sheet its name, its row count as
// quint32, and each row as a QList<QVariant>. ReadXls decodes exactly this order.
void WriteXlsCells(const QString& fileName, QIODevice& out) {
    const TWorkbook book = ReadXlsHere(fileName);
    QDataStream stream(&out);
    stream.setVersion(StreamVersion);
    stream << quint32(book.Sheets.size());
    for (const TSheet& sheet : book.Sheets) {
        stream << sheet.Name << quint32(sheet.Rows.size());
        for (const QList<QVariant>& row : sheet.Rows) stream << row;
    }
}

QString XlsHelperProgram() {
    const QString configured = qEnvironmentVariable("TRADEBOOK_XLS_HELPER");
    if (!configured.isEmpty()) return configured;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tradebook-cli"));
}

// Runs the helper and collects its standard output until it exits, then decodes that stream. Cells
// reach this process only as serialized values.
TWorkbook ReadXls(const QString& fileName) {
    QProcess helper;
    helper.setProgram(XlsHelperProgram());
    helper.setArguments({QStringLiteral("xls-cells"), fileName});
#ifdef Q_OS_UNIX
    // A hostile file must not take the machine's memory; the helper alone pays for it.
    helper.setChildProcessModifier([] {
        // The address space is capped at 2048 MiB. The modifier runs in the child before exec, so
        // the limit applies to the helper and not to this process.
        constexpr rlim_t bytes = rlim_t(2048) << 20;
        const rlimit memory{bytes, bytes};
        setrlimit(RLIMIT_AS, &memory);
    });
#endif
    helper.start();
    if (!helper.waitForStarted())
        throw Exception(QStringLiteral("\r\n无法读取%1: 不能启动读取Excel 97-2003工作簿的程序 %2.\t")
                            .arg(QFileInfo(fileName).fileName(), helper.program()));
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    // Output is drained every 200 ms while the helper runs, so a full pipe cannot stall it. The
    // 60-second clock covers the whole run, not each single wait.
    while (helper.state() != QProcess::NotRunning) {
        if (clock.elapsed() > HelperSeconds * 1000) {
            helper.kill();
            helper.waitForFinished();
            throw Exception(QStringLiteral("\r\n无法读取%1: 读取超过%2秒,文件可能已损坏.\t")
                                .arg(QFileInfo(fileName).fileName())
                                .arg(HelperSeconds));
        }
        helper.waitForReadyRead(200);
        bytes += helper.readAllStandardOutput();
    }
    // Picks up whatever arrived between the last read and the exit.
    bytes += helper.readAllStandardOutput();
    // A crash, including one caused by the memory limit, counts as an unreadable file.
    if (helper.exitStatus() != QProcess::NormalExit) Unreadable(fileName);
    if (helper.exitCode() != 0) {
        // The helper's own message (tradebook-cli's one line), else the plain one.
        const QString message = QString::fromUtf8(helper.readAllStandardError()).section(u'\n', 0, 0)
                                    .remove(QStringLiteral("tradebook-cli: "))
                                    .trimmed();
        if (message.isEmpty()) Unreadable(fileName);
        throw Exception(QStringLiteral("\r\n%1\t").arg(message));
    }
    QDataStream stream(bytes);
    stream.setVersion(StreamVersion);
    quint32 sheets = 0;
    stream >> sheets;
    TWorkbook book;
    // Decoding stops as soon as the stream reports an error, so truncated output cannot drive the
    // loops through a large bogus count. The row count is also checked against MaxRows before any
    // rows are read.
    for (quint32 s = 0; s < sheets && stream.status() == QDataStream::Ok; ++s) {
        TSheet sheet;
        quint32 rows = 0;
        stream >> sheet.Name >> rows;
        if (rows > quint32(WorkbookLimits::MaxRows)) Unreadable(fileName);
        for (quint32 r = 0; r < rows && stream.status() == QDataStream::Ok; ++r) {
            QList<QVariant> row;
            stream >> row;
            sheet.Rows << row;
        }
        book.Sheets << sheet;
    }
    // Leftover bytes, a stream error, or zero sheets all mean the output does not match the layout
    // that WriteXlsCells writes.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || book.Sheets.isEmpty()) Unreadable(fileName);
    return book;
}
