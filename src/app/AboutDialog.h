#pragma once

#include <QDialog>

namespace app {

// "关于系统": a banner, the program's name and version, three lines about it. A click closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace app
