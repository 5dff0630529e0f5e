/*
 * Each check passes a finding to Refuse when a value falls outside ValueBounds. Refuse counts
 * every finding but keeps the text of only the first five, and Message appends how many more there
 * were. SaturatedRound clamps a value to the integer range where a cast would overflow.
 */
#include "ValueBounds.h"

#include <cmath>
#include <limits>

namespace {

constexpr int ShownFindings = 5;

QString Number(double value) { return QString::number(value, 'g', 15); }

} // namespace

qint64 SaturatedRound(double value) {
    // 9.2e18 lies below 2^63 (about 9.223e18), so every whole value under it converts to qint64
    // exactly.
    constexpr double limit = 9.2e18; // just inside the range of qint64
    const double whole = std::round(value);
    if (std::isnan(whole) || whole >= limit) return std::numeric_limits<qint64>::max();
    if (whole <= -limit) return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

void TValueBounds::Amount(double value, const QString& field) {
    // The test is written as !(x < max) so that NaN and infinities fail it too.
    if (!(std::fabs(value) < ValueBounds::MaxAmount))
        Refuse(QStringLiteral("\r\n%1 %2 超出范围,金额须小于 10000000000000").arg(field, Number(value)));
}

void TValueBounds::Quantity(double value, const QString& field, bool mayBeNegative) {
    if (!(std::fabs(value) < ValueBounds::MaxQuantity))
        Refuse(QStringLiteral("\r\n%1 %2 超出范围,数量须小于 1000000000").arg(field, Number(value)));
    else if (!mayBeNegative && value < 0)
        Refuse(QStringLiteral("\r\n%1 %2 不能为负数").arg(field, Number(value)));
}

void TValueBounds::Price(double value, const QString& field) {
    if (value < 0)
        Refuse(QStringLiteral("\r\n%1 %2 不能为负数").arg(field, Number(value)));
    else if (!(value < ValueBounds::MaxPrice))
        Refuse(QStringLiteral("\r\n%1 %2 超出范围,单价须小于 1000000000").arg(field, Number(value)));
}

void TValueBounds::Rate(double value, const QString& field) {
    // NaN fails both comparisons and is refused.
    if (!(value >= ValueBounds::MinRate && value <= ValueBounds::MaxRate))
        Refuse(QStringLiteral("\r\n%1 %2 超出范围,须在 0.000001 至 1000000 之间").arg(field, Number(value)));
}

void TValueBounds::Date(const QDate& date, const QString& field) {
    if (date.isNull()) return;
    if (!date.isValid() || date < ValueBounds::FirstDate() || date > ValueBounds::LastDate())
        Refuse(QStringLiteral("\r\n%1 %2 超出范围,须在 1900-01-01 至 2100-12-31 之间")
                   .arg(field, date.toString(QStringLiteral("yyyy-MM-dd"))));
}

QString TValueBounds::Message() const {
    if (m_count <= ShownFindings) return m_text;
    // With 7 findings, the first five are shown, followed by a note that 2 more exist.
    return m_text + QStringLiteral("\r\n……另有 %1 处同样的问题").arg(m_count - ShownFindings);
}

void TValueBounds::Refuse(const QString& finding) {
    if (m_count++ < ShownFindings) m_text += finding;
}
