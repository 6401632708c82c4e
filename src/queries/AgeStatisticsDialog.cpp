/*
 * Sets up the age statistics window on StatisticsWindow: a sort menu by birth date, a range entry
 * and a toolbar quick query. Both queries build a filter whose only condition is an age and pass
 * it to applyFilter.
 */
#include "queries/AgeStatisticsDialog.h"

#include "queries/AgeRangeDialog.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace queries {

AgeStatisticsDialog::AgeStatisticsDialog(QWidget* parent)
    : StatisticsWindow(StatisticsKind::Age, u"年龄统计"_s, u"员工年龄统计"_s, parent)
{
    setObjectName(u"AgeStatisticsWindow"_s);
    using Key = StatisticsOrder::Key;
    // The youngest first is the latest birth date first.
    addMenus(u"年龄排序"_s,
             {{u"升序"_s, u"升序菜单项"_s, StatisticsOrder::byDate(Key::Birth, false)},
              {u"降序"_s, u"降序菜单项"_s, StatisticsOrder::byDate(Key::Birth, true)},
              {u"不排序"_s, u"不排序菜单项"_s, StatisticsOrder()}},
             u"按年龄范围查询"_s, [this] { openRange(); });

    toolBar()->addWidget(new QLabel(u" 年龄查询 "_s, this));
    m_operators = new QComboBox(this);
    m_operators->setObjectName(u"运算组合框"_s);
    m_operators->addItems(quickComparisonWords());
    // With the defaults, a query without edits asks for ages of at least 16.
    m_operators->setCurrentText(u"大于等于"_s);
    toolBar()->addWidget(m_operators);
    m_age = new QLineEdit(u"16"_s, this);
    m_age->setObjectName(u"年龄编辑框"_s);
    m_age->setMaximumWidth(50);
    toolBar()->addWidget(m_age);
    addButton(u"查询"_s, u"查询按钮"_s, [this] { runQuickQuery(); });
    finish();
}

void AgeStatisticsDialog::runQuickQuery()
{
    // An unknown operator word and an unreadable age get the same message, and the focus goes to
    // the age box.
    const std::optional<Comparison> comparison = comparisonOfWord(m_operators->currentText());
    const std::optional<int> age = parseAge(m_age->text());
    if (!comparison || !age) {
        ui::Messages::hint(this, notAnAgeMessage());
        m_age->setFocus();
        m_age->selectAll();
        return;
    }
    // A fresh filter each time: only the age is set, and the selection and start condition stay at
    // their defaults.
    StatisticsFilter filter;
    filter.age = AgeCondition::compare(*comparison, *age);
    applyFilter(filter);
}

void AgeStatisticsDialog::openRange()
{
    // Cancelling the range window leaves the list as it was.
    if (const std::optional<AgeCondition> range = AgeRangeDialog::choose(this)) {
        StatisticsFilter filter;
        filter.age = *range;
        applyFilter(filter);
    }
}

}  // namespace queries
