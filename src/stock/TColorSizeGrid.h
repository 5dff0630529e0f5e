#pragma once
// One goods item of a transfer or stock count as a grid of colours by sizes, the way clothes and
// shoes are moved and counted: a cell per (colour, size) holds the quantity of the document's
// line of that pair and, for a count, the pair's book quantity in the warehouse on the count's
// date. Each filled cell is one document line whose size line is its size (DeriveSizeLines).

#include "RMove.h"
#include "RRegulate.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>

struct TSizeName {
    int Id = 0;
    QString Name;
};

class TColorSizeGrid {
public:
    // Sizes: the size list in Id order. Colours: those the item has in the warehouse's stock and
    // in the lines given, then those of the pick list, each once. withBook reads the book
    // quantities as of the date, leaving out the lines of count regulateId.
    void Load(int wareId, int houseId, const QDate& date, int regulateId, bool withBook,
              const QStringList& lineColors, const QStringList& pickColors);

    const QStringList& Colors() const { return m_colors; }
    const QList<TSizeName>& Sizes() const { return m_sizes; }
    // -1 when the colour or size is not in the grid.
    int ColorIndex(const QString& color) const { return m_colors.indexOf(color); }
    int SizeIndex(const QString& size) const;

    double Book(int color, int size) const { return m_book.value(Key(color, size)); }
    std::optional<double> Qty(int color, int size) const;
    void SetQty(int color, int size, std::optional<double> qty);

private:
    int Key(int color, int size) const { return color * 10000 + size; }

    QStringList m_colors;
    QList<TSizeName> m_sizes;
    QHash<int, double> m_book;
    QHash<int, double> m_qty;
};

// Size name -> Id, from the size list.
QHash<QString, int> SizeIds();

// The size line of a line follows its Size: one size line when the Size names a size of the
// list, with the line's quantities as whole numbers; a size line it had for another size stays
// with quantity 0, which the save deletes.
void DeriveSizeLines(RMovedl& line, const QHash<QString, int>& sizeIds);
void DeriveSizeLines(RRegulatedl& line, const QHash<QString, int>& sizeIds);
