#pragma once

#include "platform/report/Definition.h"

#include <QByteArray>
#include <QString>

// The template files (.grf): JSON of our own, read into a Definition. Lengths in 0.1 mm; unknown
// keys are refused so that a misspelt key does not go unnoticed.
//
// {
//   "format": "shuolan-report", "version": 1,                       (required)
//   "title": "员工卡片"  or  {"text": "员工卡片", "fontSize": 16},
//   "query": "select ID,编号,姓名,照片 from 员工列表",
//   "font": {"family": "Noto Sans CJK SC", "size": 10},  "rowHeight": 60,
//   "page": {"paper": "A4|A3|A5|B4|B5|Letter", "orientation": "portrait|landscape",
//            "margins": {"left": 150, "top": 150, "right": 150, "bottom": 150}},
//   "fields": [{"name": "a01", "type": "integer|text|number|date", "format": "0.00"}],
//   "columns": [{"title": "编号", "field": "编号", "width": 200}],       (width 0 hides)
//   "columnTitleGroups": [{"title": "事假", "first": 3, "last": 4}],
//   "group": {"name": "部门分组", "field": "部门",
//             "header": {"items": [{"text": "部门："}, {"field": "部门"}]},
//             "footer": {"items": [{"text": "小计"}], "sums": true}},
//   "summary": "合计",
//   "detail": {"height": 900, "boxes": [                (a free-form band instead of columns)
//       {"text": "姓名", "x": 0, "y": 0, "width": 200, "height": 60, "border": true,
//        "bold": true, "fontSize": 10, "align": "left|center|right", "wrap": false},
//       {"field": "姓名", ...}, {"picture": "照片", ...},
//       {"subreport": "SubReport1", "template": "证件资料.grf", "x": 0, "y": 400, "width": 1800, "height": 200}]}
// }
namespace report::templates {

// False with a message naming the faulty entry when the text is not a report template.
bool parse(const QByteArray& text, Definition* definition, QString* error);
// The file a template name stands for: a bare name is looked up in programDirectory/GRD, then
// among the built-in templates (:/GRD/); a path is taken relative to programDirectory, falling back
// to the built-in template of its name when it lies in a GRD folder. Empty when none exists.
QString locate(const QString& nameOrPath, const QString& programDirectory);

}  // namespace report::templates
