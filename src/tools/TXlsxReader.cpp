// Reading .xlsx workbooks: the zip parts through minizip, the XML through QXmlStreamReader.
// Shared strings, inline strings, numbers, booleans, dates (by the cell's number format) and
// empty cells are read; formulas give their cached value.

#include "TWorkbook.h"

#include "core/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <memory>

namespace {

// The common message for anything structurally wrong. When detail is given, such as an XML parser
// error, it is appended after a space.
[[noreturn]] void Damaged(const QString& fileName, const QString& detail = {}) {
    throw Exception(QStringLiteral("\r\n无法读取%1: 文件不是有效的Excel工作簿,或已加密、已损坏.%2\t")
                        .arg(QFileInfo(fileName).fileName(), detail.isEmpty() ? QString() : u' ' + detail));
}

// What the whole workbook has taken so far, against WorkbookLimits' Book limits.
struct Budget {
    QString fileName;
    qint64 bytes = 0, cells = 0, rows = 0;

    // Adds to the total selected by the member pointer and throws once that total passes the
    // limit. One Budget is shared by all parts and sheets of a ReadXlsx call, so reading stops at
    // the first part, row or cell that goes over.
    void Take(qint64 Budget::*what, qint64 amount, qint64 limit) {
        this->*what += amount;
        if (this->*what > limit) throw Exception(WorkbookTooLarge(fileName));
    }
};

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

// Wraps one minizip handle. Has makes the located part minizip's current file, and Read depends on
// that: it calls Has before it asks for the file info and opens the part.
class XlsxPackage {
public:
    XlsxPackage(const QString& fileName, Budget& budget) : m_fileName(fileName), m_budget(budget) {
        // The constructor throws when the file cannot be opened as a zip, so a constructed
        // XlsxPackage always holds an open handle.
        m_zip.reset(unzOpen64(QFile::encodeName(fileName).constData()));
        if (!m_zip) Damaged(fileName);
    }

    bool Has(const QString& part) {
        // The final argument 1 requests a case-sensitive match of the part name.
        return unzLocateFile(m_zip.get(), part.toUtf8().constData(), 1) == UNZ_OK;
    }

    // The uncompressed bytes of a part; an empty array when the part does not exist.
    QByteArray Read(const QString& part) {
        if (!Has(part)) return {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            Damaged(m_fileName);
        if (info.flag & 1) Damaged(m_fileName); // zip encryption
        // The declared size is checked twice before inflating: against MaxPartBytes for this part,
        // and, added to what has already been read, against the book total.
        if (info.uncompressed_size > quint64(WorkbookLimits::MaxPartBytes))
            throw Exception(QStringLiteral("\r\n%1 太大,无法导入.\t").arg(QFileInfo(m_fileName).fileName()));
        // The size in the directory may lie; the bytes actually read are counted below.
        if (m_budget.bytes + qint64(info.uncompressed_size) > WorkbookLimits::MaxBookBytes)
            throw Exception(WorkbookTooLarge(m_fileName));
        if (unzOpenCurrentFile(m_zip.get()) != UNZ_OK) Damaged(m_fileName);
        QByteArray data;
        // The reserve trusts the declared size, which the check above keeps at 512 MiB at most.
        data.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        for (;;) {
            const int n = unzReadCurrentFile(m_zip.get(), buffer, sizeof buffer);
            if (n < 0) {
                unzCloseCurrentFile(m_zip.get());
                Damaged(m_fileName);
            }
            if (n == 0) break;
            // The bytes actually inflated are checked chunk by chunk. A part whose directory entry
            // understates its size therefore still stops at the limit.
            if (data.size() + n > WorkbookLimits::MaxPartBytes) {
                unzCloseCurrentFile(m_zip.get());
                throw Exception(
                    QStringLiteral("\r\n%1 太大,无法导入.\t").arg(QFileInfo(m_fileName).fileName()));
            }
            m_budget.Take(&Budget::bytes, n, WorkbookLimits::MaxBookBytes);
            data.append(buffer, n);
        }
        if (unzCloseCurrentFile(m_zip.get()) != UNZ_OK) Damaged(m_fileName); // CRC mismatch
        return data;
    }

private:
    QString m_fileName;
    Budget& m_budget;
    ZipHandle m_zip;
};

// The text of an element and everything inside it, leaving phonetic runs out; the reader
// ends on the element's end.
QString ElementText(QXmlStreamReader& xml) {
    // depth starts at 1 for the element the reader is on. Each nested start tag adds one, so the
    // loop ends on the matching end tag. Characters inside rPh are skipped:
    // <si><t>A</t><rPh><t>B</t></rPh></si> gives "A".
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("rPh")) phonetic = true;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh")) phonetic = false;
        } else if (xml.isCharacters() && !phonetic) {
            text += xml.text();
        }
    }
    return text;
}

// Each si element adds one entry in document order, so the index held by a cell of type s maps
// straight into this list. An empty part gives an empty list.
QStringList SharedStrings(const QByteArray& data) {
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) strings << ElementText(xml);
    }
    return strings;
}

// Whether a number format shows a date: d, m, y, h or s outside quotes, brackets and escapes.
bool IsDateFormat(const QString& code) {
    // For "yyyy-mm-dd", the first y returns true. For 0.00"d", the d is inside quotes and ignored.
    // For [Red]0, the bracket is skipped whole. \, _ and * skip the character that follows them.
    // An unclosed bracket gives false.
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[') {
            const int end = code.indexOf(u']', i);
            if (end < 0) return false;
            i = end;
        } else if (QStringLiteral("dDmMyY").contains(c))
            return true;
    }
    return false;
}

// Which cell styles (index into cellXfs) show dates.
QSet<int> DateStyles(const QByteArray& data) {
    // Built-in format ids 14 to 22 and the ids listed below count as dates without needing a
    // numFmt entry in the part.
    QSet<int> builtInDates;
    for (int id = 14; id <= 22; ++id)
        builtInDates << id;
    for (int id : {27, 30, 36, 45, 46, 47, 50, 57})
        builtInDates << id;
    QSet<int> customDates;
    QSet<int> styles;
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    // index counts only the xf elements inside cellXfs, in order, because a cell's s attribute is
    // a position in that list. xf elements elsewhere, such as under cellStyleXfs, are ignored
    // because inCellXfs is false there. The part is read once, so a numFmt is only seen if it
    // comes before the cellXfs that uses it.
    int index = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                const auto a = xml.attributes();
                if (IsDateFormat(a.value(QLatin1String("formatCode")).toString()))
                    customDates << a.value(QLatin1String("numFmtId")).toInt();
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int fmt = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                if (builtInDates.contains(fmt) || customDates.contains(fmt)) styles << index;
                ++index;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

struct SheetEntry {
    QString name;
    QString part;
};

// The sheets in workbook order with the parts that hold them.
QList<SheetEntry> SheetEntries(XlsxPackage& package, const QString& fileName) {
    // workbook.xml is required. The relationships part may be missing; then every sheet gets an
    // empty part name, and ReadXlsx treats that as damage.
    const QByteArray workbook = package.Read(QStringLiteral("xl/workbook.xml"));
    if (workbook.isEmpty()) Damaged(fileName);
    QHash<QString, QString> targets;
    QXmlStreamReader rels(package.Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // Targets are relative to xl/ unless they start with a slash. "worksheets/sheet1.xml"
            // becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" just loses its
            // leading slash.
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(rels.attributes().value(QLatin1String("Id")).toString(), target);
        }
    }
    QList<SheetEntry> sheets;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            const auto a = xml.attributes();
            QString rid;
            for (const QXmlStreamAttribute& attr : a)
                if (attr.name() == QLatin1String("id")) rid = attr.value().toString(); // r:id in any prefix
            sheets.append(SheetEntry{a.value(QLatin1String("name")).toString(), targets.value(rid)});
        }
    }
    if (xml.hasError()) Damaged(fileName, xml.errorString());
    return sheets;
}

QVariant CellValue(const QString& type, const QString& value, const QString& inlineText, int style,
                   const QStringList& shared, const QSet<int>& dateStyles) {
    // The order of these tests matters. Inline strings come first. A cell without v is empty
    // unless it had inline text. Type s indexes the shared strings, and an index out of range
    // gives empty. str and e keep their text, and b is true only for "1". Anything else is parsed
    // as a number, and text that is not numeric is kept as it is.
    if (type == QLatin1String("inlineStr")) return inlineText;
    if (value.isNull()) return inlineText.isEmpty() ? QVariant() : QVariant(inlineText);
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value.trimmed().toInt(&ok);
        return ok && i >= 0 && i < shared.size() ? QVariant(shared[i]) : QVariant();
    }
    if (type == QLatin1String("str") || type == QLatin1String("e")) return value;
    if (type == QLatin1String("b")) return value.trimmed() == QLatin1String("1");
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok) return value;
    // Only serials from 0 up to, but not including, 2958466 become dates when the style shows a
    // date. Other numbers in a date style stay numbers.
    if (dateStyles.contains(style) && number >= 0 && number < 2958466) return DateFromSerial(number);
    return number;
}

TSheet ReadSheet(const QByteArray& data, const QString& name, const QStringList& shared,
                 const QSet<int>& dateStyles, const QString& fileName, Budget& budget) {
    TSheet sheet;
    sheet.Name = name;
    QXmlStreamReader xml(data);
    // rowIndex and columnIndex hold the last row and column placed, so elements without an r
    // attribute continue from them.
    int rowIndex = -1;
    int columnIndex = -1;
    qint64 cells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("row")) {
            int r = xml.attributes().value(QLatin1String("r")).toInt();
            // A row's r is used only when it moves forward. A missing, out-of-range or backward r
            // gives the next row: for r=3 followed by r=2, the second row lands at index 3, not 1.
            rowIndex = r >= 1 && r <= WorkbookLimits::MaxRows && r - 1 > rowIndex ? r - 1 : rowIndex + 1;
            columnIndex = -1;
            // The r path gives at most MaxRows-1, but the rowIndex+1 fallback can reach MaxRows,
            // so that case is refused here.
            if (rowIndex >= WorkbookLimits::MaxRows) Damaged(fileName);
        } else if (xml.name() == QLatin1String("c")) {
            // A c element before any row element goes into row 0.
            if (rowIndex < 0) rowIndex = 0;
            const auto a = xml.attributes();
            int refRow = rowIndex;
            int column = columnIndex + 1;
            const QStringView ref = a.value(QLatin1String("r"));
            // The cell's own reference sets only the column. Its row part is parsed to check that
            // it is valid and is then ignored.
            if (!ref.isEmpty() && !ParseCellRef(ref, refRow, column)) Damaged(fileName);
            if (column >= WorkbookLimits::MaxColumns) Damaged(fileName);
            const int row = rowIndex; // the row element decides the row
            columnIndex = column;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            QString inlineText;
            // Reads to the end of the c element. The readers for v and is consume those elements
            // whole, so only other children change depth. A missing s attribute gives style 0.
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v"))
                        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    else if (xml.name() == QLatin1String("is"))
                        inlineText = ElementText(xml);
                    else
                        ++depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            const QVariant cell = CellValue(type, value, inlineText, style, shared, dateStyles);
            // Empty cells are skipped without growing the row, so each row ends at its last value.
            if (!cell.isValid()) continue;
            if (sheet.Rows.size() <= row) {
                // Growth is charged to the budget before the resize. A single cell at row 1000000
                // costs a million rows at once, and the book limit catches that before the memory
                // is allocated.
                budget.Take(&Budget::rows, row + 1 - sheet.Rows.size(), WorkbookLimits::MaxBookRows);
                sheet.Rows.resize(row + 1);
            }
            QList<QVariant>& cellsOfRow = sheet.Rows[row];
            if (cellsOfRow.size() <= column) {
                // cells counts the slots allocated in this sheet against the per-sheet limit,
                // while the budget counts the same slots for the whole book.
                cells += column + 1 - cellsOfRow.size();
                if (cells > WorkbookLimits::MaxCells)
                    throw Exception(QStringLiteral("\r\n工作表%1太大,无法导入.\t").arg(name));
                budget.Take(&Budget::cells, column + 1 - cellsOfRow.size(), WorkbookLimits::MaxBookCells);
                cellsOfRow.resize(column + 1);
            }
            cellsOfRow[column] = cell;
        }
    }
    if (xml.hasError()) Damaged(fileName, xml.errorString());
    return sheet;
}

} // namespace

TWorkbook ReadXlsx(const QString& fileName) {
    // The package is opened and the sheet list read first. Shared strings and styles are then read
    // once and reused for every sheet, and a single Budget covers every part. A listed sheet whose
    // part is missing, or a workbook with no sheets, counts as damaged.
    Budget budget{.fileName = fileName};
    XlsxPackage package(fileName, budget);
    const QList<SheetEntry> entries = SheetEntries(package, fileName);
    const QStringList shared = SharedStrings(package.Read(QStringLiteral("xl/sharedStrings.xml")));
    const QSet<int> dateStyles = DateStyles(package.Read(QStringLiteral("xl/styles.xml")));
    TWorkbook book;
    for (const SheetEntry& entry : entries) {
        if (entry.part.isEmpty() || !package.Has(entry.part)) Damaged(fileName);
        book.Sheets << ReadSheet(package.Read(entry.part), entry.name, shared, dateStyles, fileName, budget);
    }
    if (book.Sheets.isEmpty()) Damaged(fileName);
    return book;
}
