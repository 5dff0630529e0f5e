#pragma once
// The "--name value" options of a command, checked against the names it knows. Each reader
// throws Exception with a one-line message when the value is missing or malformed.

#include <QDate>
#include <QMap>
#include <QStringList>

class CliOptions {
public:
    // Flags take no value.
    CliOptions(const QStringList& args, const QStringList& valued, const QStringList& flags = {});

    bool Has(const QString& name) const { return m_values.contains(name); }
    // An id above 0; 0 when the option is absent.
    int Id(const QString& name) const;
    // A date yyyy-mm-dd; null when absent.
    QDate Date(const QString& name) const;

private:
    QMap<QString, QString> m_values;
};

// Throws unless a warehouse with that id exists.
void RequireWarehouse(int houseId);
