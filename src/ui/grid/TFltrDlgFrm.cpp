/*
 * Runs a two-page filter dialog: page one lists the data set's visible text fields, page two takes
 * a keyword, and accepting sets a like filter on that data set. OK is hidden on page one; Next, a
 * double-click or an accept there moves to page two.
 */
#include "ui/grid/TFltrDlgFrm.h"

#include "core/LikePattern.h"
#include "core/TDataSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TFltrDlgFrm::TFltrDlgFrm(TDataSet* dataSet, QWidget* parent) : TADlgFrm(parent), m_dataSet(dataSet) {
    setObjectName(QStringLiteral("FltrDlgFrm"));
    setWindowTitle(QStringLiteral("过滤"));
    m_pages = new QStackedWidget;

    auto* step1 = new QWidget;
    m_fields = new QListWidget;
    m_fields->setMinimumSize(240, 220);
    for (TField* f : dataSet->Fields())
        if (f->Visible && (f->DataType() == TFieldType::String || f->DataType() == TFieldType::WideString)) {
            m_choices << f;
            m_fields->addItem(f->DisplayLabel);
        }
    m_next = new QPushButton(QStringLiteral("下一步"));
    m_next->setEnabled(false);
    auto* layout1 = new QVBoxLayout(step1);
    layout1->addWidget(new QLabel(QStringLiteral("请选择过滤项目")));
    layout1->addWidget(m_fields, 1);
    layout1->addWidget(m_next, 0, Qt::AlignRight);

    auto* step2 = new QWidget;
    m_keyword = new QLineEdit;
    auto* layout2 = new QVBoxLayout(step2);
    layout2->addWidget(new QLabel(QStringLiteral("请输入关键字")));
    layout2->addWidget(m_keyword);
    layout2->addStretch(1);

    m_pages->addWidget(step1);
    m_pages->addWidget(step2);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // OK is shown only once page two is reached.
    OKBtn()->setVisible(false);

    connect(m_fields, &QListWidget::currentRowChanged, this, [this](int row) { m_next->setEnabled(row >= 0); });
    connect(m_fields, &QListWidget::itemDoubleClicked, this, [this] { Next(); });
    connect(m_next, &QPushButton::clicked, this, &TFltrDlgFrm::Next);
}

// 1 for the field page, 2 for the keyword page.
int TFltrDlgFrm::Step() const { return m_pages->currentIndex() + 1; }

void TFltrDlgFrm::Next() {
    // Without a chosen field the page stays where it is.
    if (m_fields->currentRow() < 0) return;
    m_pages->setCurrentIndex(1);
    OKBtn()->setVisible(true);
    OKBtn()->setDefault(true);
    m_keyword->setFocus();
}

QString TFltrDlgFrm::FilterText(const TField* field, const QString& keyword) {
    // An empty keyword gives an empty filter text, which is passed to SetFilter as it is.
    if (keyword.isEmpty()) return {};
    // The keyword is found as typed, wildcards included; a quote is doubled so that it stays
    // part of the pattern.
    return QStringLiteral("%1 like '%2'").arg(field->FieldName,
                                               FilterLikeContains(keyword).replace(u'\'', QStringLiteral("''")));
}

void TFltrDlgFrm::accept() {
    // Accepting on page one, as with Enter, advances to page two instead of closing.
    if (Step() != 2) {
        Next();
        return;
    }
    // The row is valid here, since Next only moves on with a row chosen.
    m_dataSet->SetFilter(FilterText(m_choices.value(m_fields->currentRow()), m_keyword->text()));
    TADlgFrm::accept();
}
