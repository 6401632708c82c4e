#include "queries/QueryCommands.h"

#include "queries/ClassifiedQueryDialog.h"
#include "queries/MultiSortDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace queries {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"分类信息"_s, [&host] {
        ClassifiedQueryDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"多条件排序"_s, [&host] {
        MultiSortDialog dialog(host, host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace queries
