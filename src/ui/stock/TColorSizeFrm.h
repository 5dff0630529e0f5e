#pragma once
// "颜色尺码": one goods item of a transfer or stock count entered as a grid of colours by
// sizes. A transfer's cell is the quantity moved; a count shows for each size the book
// quantity ("账面", read-only) beside the counted one ("盘点").

#include "ui/base/TaFrm.h"

#include "stock/TColorSizeGrid.h"

class QTableWidget;
class QPushButton;

class TColorSizeFrm : public TaFrm {
    Q_OBJECT
public:
    // grid: loaded, its quantities those of the document's lines; withBook: a count.
    TColorSizeFrm(const QString& wareText, const TColorSizeGrid& grid, bool withBook, QWidget* parent = nullptr);

    // Puts the caret into the quantity cell of a colour and size (where the line was).
    void GoTo(const QString& color, const QString& size);
    // The grid with the quantities as typed (an empty cell: none).
    TColorSizeGrid Result() const;

    QTableWidget* Table1;
    QPushButton *btnOk1, *btnCancel1;

private:
    // The table column of a size's entered quantity.
    int QtyColumn(int size) const { return m_withBook ? size * 2 + 1 : size; }

    TColorSizeGrid m_grid;
    bool m_withBook;
};
