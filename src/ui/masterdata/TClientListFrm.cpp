/*
 * Customer list window. The base list frame supplies the toolbar, the search row and the grid.
 * This class adds a district tree on the left; its selection filters customers by district code
 * and seeds the district of a new customer.
 */
#include "ui/masterdata/TClientListFrm.h"

#include "ui/tools/ImportRunner.h"
#include "ui/masterdata/TDistTree.h"
#include "ui/masterdata/TDistrictEditFrm.h"

#include <QPushButton>

// A static, so a reopened list starts on the search column last used; the base destructor stores
// into it.
int& TClientListFrm::RememberedColumn() {
    static int column = 0;
    return column;
}

TClientListFrm::TClientListFrm(QWidget* parent)
    : TMasterListFrm(LoadedList<TClientList>(), QStringLiteral("客户资料"),
                     {QStringLiteral("LookId"), QStringLiteral("Name"), QStringLiteral("Tel"),
                      QStringLiteral("Linkman")},
                     9, RememberedColumn(), parent) {
    setObjectName(QStringLiteral("ClientListFrm"));
    Tree = new TDistTree(this);
    SetTreePanel(Tree, QStringLiteral("区域设置..."), DistSetupBtn, TreeRefreshBtn);
    Tree->LoadPlain();

    connect(Tree, &QTreeWidget::currentItemChanged, this, &TClientListFrm::DistrictChanged);
    connect(DistSetupBtn, &QPushButton::clicked, this, [this] {
        Run([this] {
            if (TDistrictEditFrm::Execute(this)) Tree->Reload();
        });
    });
    connect(TreeRefreshBtn, &QPushButton::clicked, this, [this] { Tree->Reload(); });
}

void TClientListFrm::DistrictChanged() {
    TDataSet* ds = Clients().DataSet();
    // The data set has one filter, shared with the search box, so picking a district replaces a
    // keyword filter. Clearing it first lets an empty code show everyone.
    ds->SetFilter(QString());
    const QString code = Tree->SelectedRecord().Code;
    if (code.isEmpty()) return;
    // District codes extend their parent's code, so a prefix match takes the whole branch.
    QString quoted = code;
    quoted.replace(u'\'', QStringLiteral("''"));
    // Code 01 gives "<field> like '01%'", which matches 01 and 0105.
    ds->SetFilter(QStringLiteral("%1 like '%2%'").arg(Clients().DistCodeFld->FieldName, quoted));
}

void TClientListFrm::AddClick() {
    const RDistrict node = Tree->SelectedRecord();
    Clients().DistId = node.Id;
    Clients().DistCode = node.Code;
    Clients().DistName = node.Name;
    Clients().Add();
}

bool TClientListFrm::RunImport() {
    return RunClientImport(this);
}
