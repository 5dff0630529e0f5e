#pragma once
// The pattern every master table's Set follows: load the whole table, read and write the
// current row as a plain record, save a record (update, or insert with the next key), delete
// one by id, and filter the loaded rows by a keyword. Only the statements differ by table.

#include "core/TRecordSet.h"

#include <QStringList>
#include <QVariantMap>

// What the user sees when the database refuses to delete a referenced record.
enum class TDeleteFailure {
    PassOn,        // the error reaches the caller (in the end the application's handler)
    ListShowsData, // the cached list shows the "...不能删除该资料..." box (goods, partners, warehouses)
    SetShowsRecord // the Set shows the "...不能删除该记录..." box and its delete returns false
};

struct TMasterSql {
    QString Table;
    QString Load;
    QString Insert;
    QString Update;
    QString Delete;
    QStringList KeywordFields; // in filter order; empty: the keyword filter does nothing
    TDeleteFailure DeleteFailure = TDeleteFailure::PassOn;
};

class TMasterSet : public TRecordSet {
public:
    explicit TMasterSet(TMasterSql sql) : m_sql(std::move(sql)) {}
    const TMasterSql& Sql() const { return m_sql; }

    // Loads the whole table.
    virtual void Load();
    // Deletes the row with that id from the database (not from the loaded rows). True when
    // exactly one row went. A refused delete throws EDatabaseError, unless the table's failure
    // mode is SetShowsRecord: then the box is shown and the result is false.
    virtual bool Delete(int id);
    // Filters the loaded rows on the keyword fields (any of them containing the keyword);
    // an empty keyword shows every row. Never reads the database.
    void KeywordFilter(const QString& keyword);
    // The filter text for a keyword: "(Name like '%k%') or (Tel like '%k%')". Quotes in the
    // keyword are doubled so that they are matched, not taken as the end of the text.
    static QString KeywordFilterText(const QStringList& fields, const QString& keyword);

    TField* IdFld = nullptr;

protected:
    // Writes the values (field name -> value, Id included) to the database: the update
    // statement when Id > 0, else the insert with the table's maximum Id plus one. True when
    // exactly one row was affected; only then is the new Id stored in values["Id"].
    bool SaveValues(QVariantMap& values);
    // Puts the values into the loaded rows: the row with the same Id is edited, else one is
    // appended. The database is not touched.
    void WriteValues(const QVariantMap& values);

private:
    TMasterSql m_sql;
};

// A master Set that reads and writes its rows as the record type R.
template <class R> class TMasterSetOf : public TMasterSet {
public:
    using Record = R;
    using TMasterSet::TMasterSet;

    // The current row as a record.
    R AsData() const { return ReadRecord(); }
    // Puts the record into the loaded rows (edit when its Id is loaded, else append).
    void SetAsData(const R& record) { WriteValues(ToValues(record)); }
    // Saves the record to the database; on an insert the new Id is written back into it.
    bool Save(R& record) {
        QVariantMap values = ToValues(record);
        if (!SaveValues(values)) return false;
        record.Id = values.value(QStringLiteral("Id")).toInt();
        return true;
    }

protected:
    virtual R ReadRecord() const = 0;
    virtual QVariantMap ToValues(const R& record) const = 0;
};

// A nullable number as a database value: none becomes NULL.
template <class T> QVariant Nullable(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
// A field's value as a nullable number.
std::optional<int> NullableInt(const TField* field);
std::optional<double> NullableDouble(const TField* field);
