#pragma once
// Typed field objects of a data set. A field reads and writes the data set's current record;
// display properties (label, visibility, width, format) are what grids and reports show.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataSet;

// The framework's field-type codes, kept because field definitions pass them.
enum class TFieldType {
    Unknown = 0,
    String = 1,
    SmallInt = 2,
    Integer = 3,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    DateTime = 11,
    AutoInc = 14,
    Blob = 15,
    Memo = 16,
    WideString = 24,
    LargeInt = 25,
    Variant = 33,
};

// How a column is held in memory.
enum class TStorageKind { Int, Real, Text, DateTime, Blob, Variant };

class TField {
public:
    TField(TFieldType type, TStorageKind kind) : m_type(type), m_kind(kind) {}
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TFieldType DataType() const { return m_type; }
    TStorageKind Kind() const { return m_kind; }
    TDataSet* DataSet() const { return m_dataSet; }
    int Index() const { return m_index; }

    QString FieldName;
    QString DisplayLabel;
    bool Visible = true;
    bool ReadOnly = false;
    int DisplayWidth = 0;
    QString DisplayFormat;
    int Tag = 0;

    // Text size of string fields; other classes ignore it.
    int Size() const { return m_size; }
    virtual void SetSize(int size) { m_size = size; }
    bool IsNumeric() const { return m_kind == TStorageKind::Int || m_kind == TStorageKind::Real; }

    // The current record's value; null when the data set is empty.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    int AsInteger() const { return Value().toInt(); }
    qint64 AsLargeInt() const { return Value().toLongLong(); }
    double AsFloat() const { return Value().toDouble(); }
    bool AsBoolean() const { return Value().toBool(); }
    QDateTime AsDateTime() const { return Value().toDateTime(); }
    QDate AsDate() const { return Value().toDateTime().date(); }
    QByteArray AsBytes() const { return Value().toByteArray(); }
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsBoolean(bool v) { SetValue(v); }
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }

    // The current record's value formatted with DisplayFormat.
    QString DisplayText() const { return FormatValue(Value()); }
    // Formats any value of this field's type.
    virtual QString FormatValue(const QVariant& value) const;
    // Converts a value to this field's type (null stays null). Throws EDatabaseError when a
    // text cannot be read as a number or date.
    virtual QVariant Convert(const QVariant& value) const;

private:
    friend class TDataSet;
    TFieldType m_type;
    TStorageKind m_kind;
    TDataSet* m_dataSet = nullptr;
    int m_index = -1;
    int m_size = 0;
};

class TIntegerField : public TField {
public:
    TIntegerField() : TField(TFieldType::Integer, TStorageKind::Int) {}
protected:
    TIntegerField(TFieldType t) : TField(t, TStorageKind::Int) {}
};

class TSmallintField : public TIntegerField {
public:
    TSmallintField() : TIntegerField(TFieldType::SmallInt) {}
};

class TLargeintField : public TIntegerField {
public:
    TLargeintField() : TIntegerField(TFieldType::LargeInt) {}
};

class TAutoIncField : public TIntegerField {
public:
    TAutoIncField() : TIntegerField(TFieldType::AutoInc) {}
};

class TFloatField : public TField {
public:
    TFloatField() : TField(TFieldType::Float, TStorageKind::Real) {}
};

// Money: shown with thousands separators and two decimals, no currency symbol.
class TCurrencyField : public TFloatField {
public:
    TCurrencyField() { DisplayFormat = QStringLiteral(",0.00"); }
    bool Currency = false;
};

class TBooleanField : public TField {
public:
    TBooleanField() : TField(TFieldType::Boolean, TStorageKind::Int) {}
    QVariant Convert(const QVariant& value) const override;
    QString FormatValue(const QVariant& value) const override;
};

class TStringField : public TField {
public:
    TStringField() : TField(TFieldType::String, TStorageKind::Text) { SetSize(20); }
protected:
    TStringField(TFieldType t) : TField(t, TStorageKind::Text) { SetSize(20); }
};

class TWideStringField : public TStringField {
public:
    TWideStringField() : TStringField(TFieldType::WideString) {}
};

class TMemoField : public TStringField {
public:
    TMemoField() : TStringField(TFieldType::Memo) { SetSize(0); }
};

class TDateTimeField : public TField {
public:
    TDateTimeField() : TField(TFieldType::DateTime, TStorageKind::DateTime) {}
    QString FormatValue(const QVariant& value) const override;
};

class TBlobField : public TField {
public:
    TBlobField() : TField(TFieldType::Blob, TStorageKind::Blob) {}
};

// Holds any value as it came from the engine; used for statements opened without declared fields.
class TVariantField : public TField {
public:
    TVariantField() : TField(TFieldType::Variant, TStorageKind::Variant) {}
};
