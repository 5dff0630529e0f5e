#pragma once
// The property panel of the report designer: every property of the selected objects (a change
// applies to all of them), else of the selected band, else of the page and the template. The
// panel reads its targets through the designer each time, so an undo that replaces the template
// never leaves it holding a stale object.

#include <QWidget>

#include <functional>

class QFormLayout;
struct TReportObject;
struct TReportBand;
struct TReportPage;
class TReportTemplate;

class TReportPropertyPanel : public QWidget {
    Q_OBJECT
public:
    struct TTargets {
        std::function<QList<TReportObject*>()> Objects;
        std::function<TReportBand*()> Band;
        std::function<TReportPage*()> Page;
        std::function<TReportTemplate*()> Template;
        std::function<QStringList()> DataSets;
    };
    TReportPropertyPanel(TTargets targets, QWidget* parent = nullptr);

    // Shows the editors of what is selected now.
    void Rebuild();

    // Format patterns offered for numbers and dates.
    static QStringList Formats();

Q_SIGNALS:
    // A property was changed (its caption names the undo step).
    void changed(const QString& what);

private:
    void BuildObjects(const QList<TReportObject*>& objects);
    void BuildBand(const TReportBand& band);
    void BuildPage(const TReportPage& page, const QString& title);
    // Applies the change to every selected object and reports it.
    void ForObjects(const QString& what, const std::function<void(TReportObject&)>& set);

    TTargets m_targets;
    QFormLayout* m_form = nullptr;
};
