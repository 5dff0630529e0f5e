/*
 * ColumnMisfit judges one value by its column's kind and returns the reason as text. TextMisfit
 * finds the table's definition and checks each string parameter that names one of its columns,
 * stopping at the first misfit. Null values and unknown tables always pass.
 */
#include "ColumnFit.h"

#include <limits>

QString ColumnMisfit(const TColumnDef& column, const QVariant& value) {
    if (value.isNull()) return {};
    switch (column.kind) {
    case TColumnKind::Text:
    case TColumnKind::Memo: {
        const QString text = value.toString();
        if (text.contains(QChar(0))) return QStringLiteral("%1 中有 NUL 字符").arg(column.name);
        // Characters as the server counts them: a character outside the BMP is one, not two.
        if (column.kind == TColumnKind::Text && text.size() > column.width && text.toUcs4().size() > column.width)
            return QStringLiteral("%1 有 %2 个字符, 最多 %3 个").arg(column.name).arg(text.toUcs4().size()).arg(column.width);
        return {};
    }
    case TColumnKind::Integer:
    case TColumnKind::Boolean:
    case TColumnKind::Identity: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok) return QStringLiteral("%1 不是整数: %2").arg(column.name, value.toString().left(30));
        // Integer, Boolean and Identity columns are all held to 32 bits. For example, 3000000000
        // converts to a long long but is refused here.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return QStringLiteral("%1 超出整数的范围: %2").arg(column.name).arg(number);
        return {};
    }
    case TColumnKind::Float: {
        bool ok = false;
        // Only whether the value converts matters; the number itself is not used.
        value.toDouble(&ok);
        return ok ? QString() : QStringLiteral("%1 不是数值: %2").arg(column.name, value.toString().left(30));
    }
    case TColumnKind::Date:
    case TColumnKind::DateTime:
        return TDatabase::ToDateTime(value).isValid() ? QString()
                                                      : QStringLiteral("%1 不是日期: %2").arg(column.name, value.toString().left(30));
    case TColumnKind::Binary:
        return {};
    }
    return {};
}

QString TextMisfit(const QString& table, const TDBParameters& values) {
    const TTableDef* def = FindSchemaTable(table);
    if (!def) return {};
    for (const TDBParameter& p : values) {
        // Only string-typed values are checked. A string bound to an integer column is therefore
        // parsed, and "12a" gives a misfit.
        if (p.Value.typeId() != QMetaType::QString) continue;
        const TColumnDef* column = def->Column(p.Name);
        if (!column) continue;
        if (const QString why = ColumnMisfit(*column, p.Value); !why.isEmpty()) return why;
    }
    return {};
}
