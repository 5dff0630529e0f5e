/*
 * Builds workbook files for tests with minizip. WriteXlsx wraps the given sheet XML, plus optional
 * shared strings and styles, in the SpreadsheetML namespace with a workbook and relationship part.
 * It then hands the parts to WriteZip, which stores each one deflated under its name. Loading this
 * file also sets TRADEBOOK_XLS_HELPER to the built command-line program's path.
 */
#include "WorkbookFiles.h"

#include <QFile>

#include <minizip/zip.h>

namespace {
// The program finds tradebook-cli beside itself; the tests name the one they were built with.
const bool xlsHelperNamed = [] { return qputenv("TRADEBOOK_XLS_HELPER", TRADEBOOK_CLI_PATH); }();
} // namespace

void WriteZip(const QString& fileName, const QMap<QString, QByteArray>& parts) {
    // APPEND_STATUS_CREATE makes a new archive in place of any existing file.
    zipFile zip = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
    // QMap iterates in key order, so parts are stored sorted by name.
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, it.key().toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zip, it.value().constData(), unsigned(it.value().size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

void WriteXlsx(const QString& fileName, const QByteArray& sheetData, const QByteArray& sharedStrings,
               const QByteArray& styles) {
    const QByteArray ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    QMap<QString, QByteArray> parts;
    parts["xl/workbook.xml"] =
        "<workbook" + ns +
        R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    parts["xl/_rels/workbook.xml.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    parts["xl/worksheets/sheet1.xml"] =
        "<worksheet" + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>";
    // An empty shared-strings or styles argument leaves that part out altogether, so a test can
    // build a workbook without it.
    if (!sharedStrings.isEmpty())
        parts["xl/sharedStrings.xml"] = "<sst" + ns + ">" + sharedStrings + "</sst>";
    if (!styles.isEmpty()) parts["xl/styles.xml"] = "<styleSheet" + ns + ">" + styles + "</styleSheet>";
    WriteZip(fileName, parts);
}

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // WriteOnly on a QFile truncates an existing file.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}
