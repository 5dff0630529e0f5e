/*
 * Maps one item's lines in a data set onto a colour-by-size grid and writes the grid back. Each
 * call looks up its columns by name. Colors and Fill only read the data set. Apply edits, deletes,
 * copies and appends rows through the data set's current record, so row numbers shift as it runs.
 * RowOf finds the line of one cell, and AppendCopyOf clones a line of the item to make a new cell.
 */
#include "ui/documents/TColorSizeLines.h"

#include "core/TDataSet.h"
#include "core/TField.h"

#include <QSet>

int TColorSizeLines::Column(const char* name) const { return m_lines->FieldByName(QString::fromLatin1(name))->Index(); }

QStringList TColorSizeLines::Colors(int wareId) const {
    const int ware = Column("WareId"), color = Column("Color");
    QStringList colors;
    for (int row = 0; row < m_lines->RecordCount(); ++row)
        if (m_lines->CellValue(row, ware).toInt() == wareId) colors << m_lines->CellValue(row, color).toString();
    return colors;
}

void TColorSizeLines::Fill(TColorSizeGrid& grid, int wareId) const {
    const int ware = Column("WareId"), color = Column("Color"), size = Column("Size");
    const int qty = m_lines->FieldByName(m_qtyField)->Index();
    for (int row = 0; row < m_lines->RecordCount(); ++row) {
        if (m_lines->CellValue(row, ware).toInt() != wareId) continue;
        const int c = grid.ColorIndex(m_lines->CellValue(row, color).toString());
        const int s = grid.SizeIndex(m_lines->CellValue(row, size).toString());
        const QVariant value = m_lines->CellValue(row, qty);
        // A line whose colour or size is no cell of the grid, or whose quantity is null, leaves
        // the grid untouched.
        if (c >= 0 && s >= 0 && !value.isNull()) grid.SetQty(c, s, value.toDouble());
    }
}

int TColorSizeLines::RowOf(int wareId, const QString& color, const QString& size) const {
    const int ware = Column("WareId"), colorColumn = Column("Color"), sizeColumn = Column("Size");
    for (int row = 0; row < m_lines->RecordCount(); ++row)
        if (m_lines->CellValue(row, ware).toInt() == wareId && m_lines->CellValue(row, colorColumn).toString() == color &&
            m_lines->CellValue(row, sizeColumn).toString() == size)
            return row;
    // The first matching row wins.
    return -1;
}

void TColorSizeLines::AppendCopyOf(int row) const {
    QVariantList values;
    // The values are read before Append, because appending moves the current record.
    for (TField* field : m_lines->Fields()) values << m_lines->CellValue(row, field->Index());
    m_lines->Append();
    static const QSet<QString> fresh{QStringLiteral("dlId"), QStringLiteral("Qty"), QStringLiteral("ReguQty"),
                                     QStringLiteral("BookQty"), QStringLiteral("Fund"), QStringLiteral("Fund1")};
    for (TField* field : m_lines->Fields())
        field->SetValue(fresh.contains(field->FieldName) ? QVariant() : values[field->Index()]);
    if (TField* key = m_lines->FindField(QStringLiteral("dlId"))) key->SetValue(0);
}

void TColorSizeLines::Apply(int wareId, const TColorSizeGrid& grid, int source,
                            const std::function<bool()>& appendNew) const {
    const int ware = Column("WareId"), color = Column("Color"), size = Column("Size");
    TField* qty = m_lines->FieldByName(m_qtyField);
    // The source is replaced only when it is a line of this item whose colour or size lies outside
    // the grid, such as a line just picked with empty colour and size.
    const bool replaceSource = source >= 0 && source < m_lines->RecordCount() &&
                               m_lines->CellValue(source, ware).toInt() == wareId &&
                               (grid.ColorIndex(m_lines->CellValue(source, color).toString()) < 0 ||
                                grid.SizeIndex(m_lines->CellValue(source, size).toString()) < 0);
    auto lineOfItem = [&] {
        for (int row = 0; row < m_lines->RecordCount(); ++row)
            if (m_lines->CellValue(row, ware).toInt() == wareId) return row;
        return -1;
    };
    // When no replacement is due, sourceTaken starts true, so the branch that takes over the
    // source never runs.
    bool sourceTaken = !replaceSource, filled = false;
    // The current record must already be in edit or insert state; write fills it and posts it.
    auto write = [&](const QString& colorName, const QString& sizeName, double value) {
        qty->SetAsFloat(value);
        m_lines->FieldByName(QStringLiteral("Color"))->SetAsString(colorName);
        m_lines->FieldByName(QStringLiteral("Size"))->SetAsString(sizeName);
        m_lines->Post();
    };
    for (int c = 0; c < grid.Colors().size(); ++c)
        for (int s = 0; s < grid.Sizes().size(); ++s) {
            const QString colorName = grid.Colors()[c], sizeName = grid.Sizes()[s].Name;
            const std::optional<double> value = grid.Qty(c, s);
            filled = filled || value.has_value();
            const int row = RowOf(wareId, colorName, sizeName);
            if (row >= 0 && value) {
                // An existing line with a value gets its quantity overwritten in place, without
                // moving the current record.
                m_lines->SetCellValue(row, qty->Index(), *value);
            } else if (row >= 0) {
                m_lines->SetRecNo(row);
                m_lines->Delete();
                // Deleting a row above the source moves the source up by one: source 5 with row 2
                // deleted becomes 4.
                if (!sourceTaken && source > row) --source;
            } else if (value && !sourceTaken) {
                // The first filled cell without a line takes over the source record.
                m_lines->SetRecNo(source);
                m_lines->Edit();
                write(colorName, sizeName, *value);
                sourceTaken = true;
            } else if (const int model = value ? lineOfItem() : -1; model >= 0) {
                AppendCopyOf(model);
                write(colorName, sizeName, *value);
            } else if (value && appendNew && appendNew()) {
                write(colorName, sizeName, *value);
            }
        }
    // An untaken source is deleted only when some cell was filled; with an empty grid it stays.
    if (!sourceTaken && filled) {
        m_lines->SetRecNo(source);
        m_lines->Delete();
    }
}
