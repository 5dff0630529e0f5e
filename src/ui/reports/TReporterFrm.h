#pragma once
// The report window ("打印"): the templates of one report group, from which the user previews
// one or, with the design right, adds, renames, deletes and designs templates.

#include <QDialog>
#include <functional>

class QListView;
class QToolButton;
class QPushButton;
class QLabel;
class TProjRep;
class TRepSet;
class TSetModel;
class TDataSet;

class TReporterFrm : public QDialog {
    Q_OBJECT
public:
    explicit TReporterFrm(QWidget* parent = nullptr);
    ~TReporterFrm() override;

    // Enables the four design buttons.
    void SetDesignEnabled(bool enabled);
    // Sets the group and lists its templates, the first one selected.
    void SetGroupId(int groupId);
    int GroupId() const { return m_groupId; }
    // Attaches the report object (not owned).
    void SetReport(TProjRep* report) { m_report = report; }

    // The two opening forms of the printing windows. Both require right 10002 (a refusal shows
    // the message and aborts silently) and allow design with right 10003.
    // With a prepared report (the caller keeps and frees it):
    static void Execute(TProjRep& report, int groupId);
    // With data sets bound as d0, d1...:
    static void Execute(const QList<TDataSet*>& dataSets, int groupId);

    // Asks for a text (caption, prompt, initial text); false when cancelled. Tests replace it.
    using TInputBox = std::function<bool(const QString&, const QString&, QString&)>;
    static void SetInputBox(TInputBox inputBox);

    // Where the window goes for a pointer position on a screen (see the placement rules).
    static QPoint PlaceNear(const QSize& size, const QPoint& pointer, const QRect& screen);

    QListView* List() const { return m_list; }
    QToolButton* NewButton() const { return m_new; }
    QToolButton* DeleteButton() const { return m_delete; }
    QToolButton* RenameButton() const { return m_rename; }
    QToolButton* DesignButton() const { return m_design; }
    QPushButton* PreviewButton() const { return m_preview; }
    // The selected template's identifier and title; 0 and empty when none.
    int SelectedId() const;
    QString SelectedTitle() const;
    void SelectRow(int row);

public Q_SLOTS:
    void NewTemplate();
    void DeleteTemplate();
    void RenameTemplate();
    void DesignTemplate();
    void PreviewTemplate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool RequireSelection() const;
    void Reload(int selectId = 0);

    QLabel* m_label;
    QListView* m_list;
    QToolButton *m_new, *m_delete, *m_rename, *m_design;
    QPushButton* m_preview;
    std::unique_ptr<TRepSet> m_set;
    std::unique_ptr<TSetModel> m_model;
    TProjRep* m_report = nullptr;
    int m_groupId = 0;
    bool m_placed = false;
};
