#include "Gallery.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramLogDialog.h"
#include "app/Shell.h"
#include "data/AppSession.h"
#include "employees/DepartureSlip.h"
#include "employees/EmployeeListPage.h"
#include "ui/Grid.h"

#include <QDate>

namespace gallery {
namespace {

// The form of the selected employee, filled as a departure or a reinstatement fills it.
Picture slipPreview(GalleryContext& c, bool reinstatement)
{
    app::MainWindow& main = c.mainWindow();
    const employees::ListedEmployee e = c.shell().listPage()->currentEmployee();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_qs);
    employees::DepartureSlip slip;
    slip.reinstatement = reinstatement;
    slip.number = e.number;
    slip.name = e.name;
    slip.category = e.category;
    slip.post = e.post;
    slip.department = e.department();
    slip.leaveDate = today;
    slip.payStopDate = today;
    slip.newPost = e.post;
    slip.newDepartment = e.department();
    slip.reinstatementDate = today;
    slip.reason = reinstatement ? u"停薪留职期满，回原岗位工作"_qs : u"另谋高就"_qs;
    slip.operatorName = data::appSession().userName;
    slip.today = QDate::currentDate();
    return c.preview([&] { employees::printDepartureSlip(slip, c.root(), &main); });
}

}  // namespace

const std::vector<Shot>& shots()
{
    static const std::vector<Shot> list = {
        {u"登录"_qs, [](GalleryContext& c) { return c.picture(&c.loginWindow()); }},
        {{}, [](GalleryContext& c) {
             app::MainWindow& main = c.mainWindow();
             main.showListPage();
             return c.picture(&main);
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"关于系统"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"程序日志"_qs); }); }},
        {u"打印预览 - 程序日志"_qs, [](GalleryContext& c) {
             app::ProgramLogDialog log(c.root(), &c.mainWindow());
             return c.preview([&] { log.printLog(); });
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"部门设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"部门合并"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"基本设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工编号设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工调职"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工调岗"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工离职"_qs); }); }},
        {{}, [](GalleryContext& c) {
             // A departed employee of the whole list.
             app::MainWindow& main = c.mainWindow();
             c.shell().listPage()->loadAll();
             ui::Grid* grid = main.employeeGrid();
             for (int row = 1; row < grid->rowCount(); ++row) {
                 if (grid->text(row, 1) == u"离职") {
                     grid->setCurrentCell(row, 1);
                     break;
                 }
             }
             return c.modal([&] { main.run(u"员工复职"_qs); });
         }},
        {u"打印预览 - 离职单"_qs, [](GalleryContext& c) { return slipPreview(c, false); }},
        {u"打印预览 - 复职单"_qs, [](GalleryContext& c) { return slipPreview(c, true); }},
    };
    return list;
}

}  // namespace gallery
