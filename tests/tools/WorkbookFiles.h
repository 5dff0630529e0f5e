#pragma once
// Workbooks for the tests: raw .xlsx packages from XML parts, and plain files.

#include <QByteArray>
#include <QMap>
#include <QString>

// Writes a zip package with the given parts (name -> content).
void WriteZip(const QString& fileName, const QMap<QString, QByteArray>& parts);
// A minimal .xlsx with one sheet "Sheet1" whose sheetData is given; shared strings and
// styles are optional parts.
void WriteXlsx(const QString& fileName, const QByteArray& sheetData, const QByteArray& sharedStrings = {},
               const QByteArray& styles = {});
void WriteBytes(const QString& fileName, const QByteArray& bytes);
