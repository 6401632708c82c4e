#include "Gallery.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramLogDialog.h"

namespace gallery {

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
    };
    return list;
}

}  // namespace gallery
