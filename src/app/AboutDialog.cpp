/*
 * Shows a fixed-size about box: a banner painted at run time, four lines of text with the first
 * one set larger and bold, and a left click anywhere closes it as accepted.
 */
#include "app/AboutDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace app {
namespace {

// The banner: painted rather than shipped, so it is sharp at any scale.
QPixmap banner(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    // The gradient runs horizontally, from dark blue at the left edge to light blue at the right.
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    gradient.setColorAt(1, QColor(0x8e, 0xbf, 0xec));
    painter.fillRect(pixmap.rect(), gradient);
    QFont font = painter.font();
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The name is drawn 20 pixels in from the left and centred vertically.
    painter.drawText(pixmap.rect().adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, u"朔岚人事"_qs);
    return pixmap;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"关于系统"_qs);
    setWindowTitle(u"关于系统"_qs);
    setFixedSize(400, 260);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(u"横幅"_qs);
    picture->setPixmap(banner(380, 90));
    layout->addWidget(picture);
    const QStringList lines = {u"朔岚人事管理系统 1.6版"_qs,
                               u"员工档案、部门、工资、考勤、统计与办公事务的一体化管理。"_qs,
                               u"数据保存在本机的数据库文件中，请定期备份。"_qs,
                               u"单击本窗口任意处关闭。"_qs};
    for (int i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines[i], this);
        // The labels are named 说明0 to 说明3 after their position in lines.
        label->setObjectName(QStringLiteral("说明%1").arg(i));
        label->setWordWrap(true);
        if (i == 0) {
            QFont f = label->font();
            f.setBold(true);
            f.setPointSize(f.pointSize() + 2);
            label->setFont(f);
        }
        layout->addWidget(label);
    }
}

void AboutDialog::mousePressEvent(QMouseEvent* event)
{
    // Only a left click closes the box; other buttons go on to QDialog's handling.
    if (event->button() == Qt::LeftButton)
        accept();
    else
        QDialog::mousePressEvent(event);
}

}  // namespace app
