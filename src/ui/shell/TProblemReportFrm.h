#pragma once
// The problem report offered after an unhandled error: the message, the error's class and
// the program's version, which the user can copy or save to send to the maker. Nothing is
// sent over the network.

#include <QDialog>

class QPlainTextEdit;

class TProblemReportFrm : public QDialog {
    Q_OBJECT
public:
    TProblemReportFrm(const QString& message, const QString& className, const QString& detail,
                      QWidget* parent = nullptr);

    QString ReportText() const;
    // Copies the report to the clipboard.
    void CopyReport();
    // Writes the report as UTF-8 text; false (after a message) when the file cannot be written.
    bool SaveReport(const QString& fileName);

private:
    void ChooseFileAndSave();

    QPlainTextEdit* m_text;
};
