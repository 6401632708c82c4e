/*
 * Builds the 工龄统计 window on StatisticsWindow for the Seniority kind. The window adds order menu
 * items, a range item and a quick query of column, comparison word and date on the toolbar. Both
 * queries build a StatisticsFilter holding only a start-date condition and pass it to applyFilter.
 */
#include "queries/SeniorityStatisticsDialog.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "queries/StartDateRangeDialog.h"
#include "ui/DateField.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace queries {

SeniorityStatisticsDialog::SeniorityStatisticsDialog(QWidget* parent)
    : StatisticsWindow(StatisticsKind::Seniority, u"工龄统计"_s, u"员工工龄统计"_s, parent)
{
    setObjectName(u"SeniorityStatisticsWindow"_s);
    using Key = StatisticsOrder::Key;
    // Each menu entry pairs its text and object name with the order it applies. 不排序 uses a default
    // StatisticsOrder. The trailing item opens the range window.
    addMenus(u"工龄排序"_s,
             {{u"按参加工作时间升"_s, u"参加工作时间升菜单项"_s, StatisticsOrder::byDate(Key::StartedWork, true)},
              {u"按入本单位时间升"_s, u"入本单位时间升菜单项"_s, StatisticsOrder::byDate(Key::Joined, true)},
              {u"按参加工作时间降"_s, u"参加工作时间降菜单项"_s, StatisticsOrder::byDate(Key::StartedWork, false)},
              {u"按入本单位时间降"_s, u"入本单位时间降菜单项"_s, StatisticsOrder::byDate(Key::Joined, false)},
              {u"不排序"_s, u"不排序菜单项"_s, StatisticsOrder()}},
             u"时间范围查询"_s, [this] { openRange(); });

    toolBar()->addWidget(new QLabel(u" 工龄查询 "_s, this));
    m_columns = new QComboBox(this);
    m_columns->setObjectName(u"日期字段组合框"_s);
    // Each item carries its StartDate as an int, which runQuickQuery turns back into the enum.
    m_columns->addItem(startDateColumn(StartDate::StartedWork), int(StartDate::StartedWork));
    m_columns->addItem(startDateColumn(StartDate::Joined), int(StartDate::Joined));
    // The default is index 1, 入本单位时间.
    m_columns->setCurrentIndex(1);
    toolBar()->addWidget(m_columns);
    m_operators = new QComboBox(this);
    m_operators->setObjectName(u"运算组合框"_s);
    m_operators->addItems(quickComparisonWords());
    // The default comparison, together with today's date, lists everyone who joined on or before
    // today.
    m_operators->setCurrentText(u"大于等于"_s);
    toolBar()->addWidget(m_operators);
    m_date = new ui::DateField(this);
    m_date->setObjectName(u"日期框"_s);
    m_date->setText(data::standardDateText(data::today()));
    m_date->setMinimumWidth(120);
    toolBar()->addWidget(m_date);
    addButton(u"查询"_s, u"查询按钮"_s, [this] { runQuickQuery(); });
    // finish() is called after every toolbar widget and button has been added.
    finish();
}

void SeniorityStatisticsDialog::runQuickQuery()
{
    const std::optional<Comparison> comparison = comparisonOfWord(m_operators->currentText());
    const QDate date = m_date->date();
    // An unknown comparison word is reported with the same date message, and focus goes to the
    // date box.
    if (!comparison || !date.isValid()) {
        ui::Messages::hint(this, u"查询日期不是有效的日期。"_s);
        m_date->setFocus();
        return;
    }
    StatisticsFilter filter;
    // The filter holds only the start-date condition, so the department and custom-query parts
    // stay at their defaults.
    filter.start = StartDateCondition{StartDate(m_columns->currentData().toInt()),
                                      ValueCondition<QDate>::compare(*comparison, date)};
    applyFilter(filter);
}

void SeniorityStatisticsDialog::openRange()
{
    // A cancelled range window applies nothing, so the current list stays.
    if (const std::optional<StartDateCondition> range = StartDateRangeDialog::choose(this)) {
        StatisticsFilter filter;
        filter.start = *range;
        applyFilter(filter);
    }
}

}  // namespace queries
