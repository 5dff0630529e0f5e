#pragma once
// Settings kept in the keyvalue table through its variant column [Value] (and Vint for two keys).
// Class-level operations only; each runs one statement on the program's Database.

#include <QHash>
#include <QList>
#include <QVariant>

class TKeyValue {
public:
    TKeyValue() = delete;
    // The [Value] of the key; null when there is no row.
    static QVariant GetValue(int key);
    // The value as a Boolean / integer; the default when null or not convertible.
    static bool GetBool(int key, bool defaultValue);
    static int GetInteger(int key, int defaultValue);
    static QString GetString(int key);
    // Inserts or updates the key's [Value].
    static void SetValue(int key, const QVariant& value);
    // Vint of the key; the default when there is no row.
    static int GetVint(int key, int defaultValue);
    // Updates Vint, inserting the row when the update did not affect exactly one row.
    // True when the last statement affected one row.
    static bool SetVint(int key, int value);
};

// The [Value] of several keys read in one statement (start-up reads a dozen settings), given
// as TKeyValue gives them one by one.
class TKeyValues {
public:
    explicit TKeyValues(const QList<int>& keys);
    QVariant Value(int key) const { return m_values.value(key); }
    bool Bool(int key, bool defaultValue) const;
    int Integer(int key, int defaultValue) const;
    QString String(int key) const { return Value(key).toString(); }

private:
    QHash<int, QVariant> m_values;
};
