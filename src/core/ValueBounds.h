#pragma once
// The values a firm can mean, as every service checks them before it stores a number or a date.
// Money, prices and quantities are stored as doubles, which hold 15 significant digits exactly:
// an amount below 10^13 keeps its cents, a quantity or price below 10^9 keeps six decimals, and
// an amount in cents (or hundredths of a cent) never leaves a 64-bit integer.

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ValueBounds {
constexpr double MaxAmount = 1e13;   // money, in either currency, below this in size
constexpr double MaxQuantity = 1e9;  // quantities, below this in size
constexpr double MaxPrice = 1e9;     // unit prices, 0 up to this
constexpr double MinRate = 1e-6;     // exchange rates, from this
constexpr double MaxRate = 1e6;      // up to this
inline QDate FirstDate() { return {1900, 1, 1}; }
inline QDate LastDate() { return {2100, 12, 31}; }
} // namespace ValueBounds

// A number rounded half away from zero to a whole; beyond what a 64-bit integer holds (and for
// NaN) the nearest end of its range, so that comparisons still hold where a cast would wrap.
qint64 SaturatedRound(double value);
// An amount in whole cents, as SaturatedRound.
inline qint64 SaturatedCents(double amount) { return SaturatedRound(amount * 100); }

// Collects the values that are out of bounds, each finding naming its field ("明细第 2 行的单价",
// "汇率") and starting with a line break. Only the first few findings are kept as text.
class TValueBounds {
public:
    // Finite and below MaxAmount in size.
    void Amount(double value, const QString& field);
    // Finite and below MaxQuantity in size; not negative unless the field may be.
    void Quantity(double value, const QString& field, bool mayBeNegative = true);
    // From 0 up to MaxPrice.
    void Price(double value, const QString& field);
    // From MinRate up to MaxRate.
    void Rate(double value, const QString& field);
    // From FirstDate up to LastDate; a null date is not looked at.
    void Date(const QDate& date, const QString& field);

    bool Holds() const { return m_count == 0; }
    // The findings; empty when every value holds.
    QString Message() const;

private:
    void Refuse(const QString& finding);

    int m_count = 0;
    QString m_text;
};
