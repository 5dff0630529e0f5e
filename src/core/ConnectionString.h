#pragma once
// Connection strings of the form "Key=Value;Key=Value". Keys compare without case and must
// match whole; a value that holds ';', a quote or surrounding blanks is written inside double
// quotes, a quote inside doubled ("a;""b""" reads as a;"b"). Values may also be single-quoted.

#include <QList>
#include <QString>

struct ConnectionPart {
    QString key;
    QString value;
};

// The parts in order. An unterminated quote or a part without '=' fills error (Chinese, naming
// the part) and returns what came before it.
QList<ConnectionPart> ParseConnectionString(const QString& text, QString* error = nullptr);

// The value of the key (first match, case-insensitive); empty when absent or unreadable.
QString ConnectionStringValue(const QString& text, const QString& key);

// A value as it must be written after "Key=" to read back unchanged.
QString QuoteConnectionValue(const QString& value);

// "Key=Value;..." with every value quoted where it needs it.
QString JoinConnectionString(const QList<ConnectionPart>& parts);
