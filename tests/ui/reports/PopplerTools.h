#pragma once
// Reads a written PDF back with poppler's command-line tools, as a user's viewer would.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>

// The tool's output; empty when it cannot run.
inline QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of every page, laid out as printed.
inline QString PdfText(const QString& file) { return Poppler("pdftotext", {"-layout", file, "-"}); }

// A line of pdfinfo ("Title", "Pages"...), without its name.
inline QString PdfInfo(const QString& file, const QString& key) {
    const QRegularExpression line("^" + key + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(Poppler("pdfinfo", {file})).captured(1).trimmed();
}

// The first page's size in millimetres.
inline QSizeF PdfPageSizeMm(const QString& file) {
    const auto m = QRegularExpression("([\\d.]+) x ([\\d.]+) pts").match(PdfInfo(file, "Page size"));
    if (!m.hasMatch()) return {};
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
}
