#pragma once
// The example workbook each list offers on the first page of the import wizard: the titles
// the importer maps by itself and one filled-in row.

#include <QString>

class TImporter;

// Writes the workbook (.xlsx); throws Exception when the file cannot be written.
void WriteExampleWorkbook(const TImporter& importer, const QString& fileName);
// The importer's example workbook in the folder, written there first when it is missing.
QString ExampleWorkbookPath(const TImporter& importer, const QString& folder);
