// Kept apart from the xlsx reader: this file is the only user of libxlsxwriter's zip code
// in the tools library.

#include "ExampleWorkbook.h"

#include "TImporter.h"
#include "core/Errors.h"
#include "core/TField.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace {

// A plausible value for each importable field.
QVariant Sample(const QString& field) {
    // Built once on first call and keyed by field name. Text and numbers are kept as different
    // QVariant types, so the writer can choose the cell kind.
    static const QHash<QString, QVariant> samples = {
        {QStringLiteral("LookId"), QStringLiteral("LS8")},
        {QStringLiteral("Code"), QStringLiteral("A0001")},
        {QStringLiteral("Name"), QStringLiteral("十字螺丝")},
        {QStringLiteral("PartNo"), QStringLiteral("M8x30")},
        {QStringLiteral("Brand"), QStringLiteral("东方")},
        {QStringLiteral("Package"), QStringLiteral("盒装")},
        {QStringLiteral("Barcode"), QStringLiteral("6901234567892")},
        {QStringLiteral("Unit"), QStringLiteral("盒")},
        {QStringLiteral("InPrice"), 12.5},
        {QStringLiteral("OutPrice"), 18.0},
        {QStringLiteral("MinQty"), 10.0},
        {QStringLiteral("MaxQty"), 500.0},
        {QStringLiteral("Note"), QStringLiteral("示例")},
        {QStringLiteral("CostId"), QStringLiteral("加权平均法")},
        {QStringLiteral("TaxId"), QStringLiteral("440101000000001")},
        {QStringLiteral("LawMan"), QStringLiteral("李明")},
        {QStringLiteral("Bank"), QStringLiteral("工商银行")},
        {QStringLiteral("BankId"), QStringLiteral("6222000000000001")},
        {QStringLiteral("Linkman"), QStringLiteral("王芳")},
        {QStringLiteral("Tel"), QStringLiteral("020-88886666")},
        {QStringLiteral("Fax"), QStringLiteral("020-88886667")},
        {QStringLiteral("Addr"), QStringLiteral("广州市天河路1号")},
        {QStringLiteral("Zip"), QStringLiteral("510000")},
        {QStringLiteral("Url"), QStringLiteral("www.example.com")},
        {QStringLiteral("Email"), QStringLiteral("sales@example.com")},
        {QStringLiteral("Sex"), QStringLiteral("女")},
    };
    // A field missing from the table gives an invalid QVariant, which leaves its example cell
    // blank.
    return samples.value(field);
}

} // namespace

void WriteExampleWorkbook(const TImporter& importer, const QString& fileName) {
    // libxlsxwriter takes a C path, so the name is converted to the local file-name encoding
    // first.
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* book = workbook_new(path.constData());
    // workbook_new returns NULL when the workbook cannot be created.
    if (!book) throw Exception(QStringLiteral("\r\n无法写入%1.\t").arg(fileName));
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    int column = 0;
    // One column per importer field, in Fields() order: row 0 holds the label, row 1 the sample
    // value.
    for (const TImportField& f : importer.Fields()) {
        worksheet_write_string(sheet, 0, lxw_col_t(column), f.Label.toUtf8().constData(), nullptr);
        const QVariant value = Sample(f.Field->FieldName);
        // Double samples are written as numeric cells and every other valid sample as text, so a
        // price such as 12.5 stays a number in the sheet.
        if (value.typeId() == QMetaType::Double)
            worksheet_write_number(sheet, 1, lxw_col_t(column), value.toDouble(), nullptr);
        else if (value.isValid())
            worksheet_write_string(sheet, 1, lxw_col_t(column), value.toString().toUtf8().constData(),
                                   nullptr);
        // Each column is set to width 14.
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), 14, nullptr);
        ++column;
    }
    // The file is written out by workbook_close, so a write failure only shows up here.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw Exception(QStringLiteral("\r\n无法写入%1.\t").arg(fileName));
}

// The file name comes from the importer's ExampleName inside the given folder.
QString ExampleWorkbookPath(const TImporter& importer, const QString& folder) {
    const QString path = QDir(folder).filePath(importer.ExampleName());
    // An existing file is returned as it is; the workbook is written only when the file is
    // missing.
    if (!QFile::exists(path)) WriteExampleWorkbook(importer, path);
    return path;
}
