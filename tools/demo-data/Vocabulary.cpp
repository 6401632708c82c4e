/*
 * Holds the fixed word lists the demo generator draws from: cities with districts and streets, the
 * department plan, weighted surnames, given-name characters, schools, majors, family and training
 * terms, phone and mail pieces, bank card prefixes, weighted rewards and penalties, skills and
 * picture captions. Each accessor builds its table in a function-local static on first use and
 * returns a const reference, so a table is built at most once and lives until the program ends.
 * The accessors taking a Kind all switch over the same seven values and fall back to the
 * management table. The two QHash lookups return an empty QString for a key they lack.
 */
#include "Vocabulary.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace demodata {

// Four cities, each with a list of district prefixes, a list of street names, an area-code string
// and two further values. The first entry is the largest, with four districts and twelve streets
// against three and six for the others. The list order fixes each city's index.
const std::vector<City>& cities()
{
    static const std::vector<City> list = {
        {{u"山西省朔州市朔城区"_qs, u"山西省朔州市平鲁区"_qs, u"山西省怀仁市"_qs, u"山西省朔州市山阴县"_qs},
         {u"开发南路"_qs, u"民福街"_qs, u"张辽北路"_qs, u"鄯阳街"_qs, u"文远路"_qs, u"马邑路"_qs,
          u"北旺庄街"_qs, u"迎宾大道"_qs, u"富民街"_qs, u"育才路"_qs, u"振华街"_qs, u"招远路"_qs},
         u"0349"_qs, 7, u"2186"_qs},
        {{u"山西省太原市小店区"_qs, u"山西省太原市迎泽区"_qs, u"山西省太原市杏花岭区"_qs},
         {u"长风街"_qs, u"南内环街"_qs, u"并州路"_qs, u"府西街"_qs, u"亲贤北街"_qs, u"体育路"_qs},
         u"0351"_qs, 7, u"7035"_qs},
        {{u"北京市朝阳区"_qs, u"北京市海淀区"_qs, u"北京市丰台区"_qs},
         {u"建国路"_qs, u"朝阳北路"_qs, u"中关村大街"_qs, u"学院路"_qs, u"望京西路"_qs, u"丰台北路"_qs},
         u"010"_qs, 8, u"6588"_qs},
        {{u"上海市浦东新区"_qs, u"上海市徐汇区"_qs, u"上海市闵行区"_qs},
         {u"世纪大道"_qs, u"张杨路"_qs, u"漕溪北路"_qs, u"虹梅路"_qs, u"莲花路"_qs, u"龙华中路"_qs},
         u"021"_qs, 8, u"5836"_qs},
    };
    return list;
}

// The list reads as a tree in preorder. The leading number is 1 to 3 and rises by at most one from
// one entry to the next, so each deeper entry sits under the nearest earlier entry with a smaller
// number (前端开发组 at 3 under 软件开发部 at 2). The fourth value is 0 to 3, the range of indices into
// cities(), and the sales offices named after a city carry that city's index (北京销售处 2, 上海销售处 3).
// Only the three school sections have the last string.
const std::vector<DepartmentPlan>& departmentPlan()
{
    using K = Kind;
    static const std::vector<DepartmentPlan> plan = {
        {1, u"行政管理中心"_qs, K::Management, 0, {}},
        {2, u"总经理办公室"_qs, K::Management, 0, {}},
        {2, u"人力资源部"_qs, K::Management, 0, {}},
        {2, u"法务审计部"_qs, K::Management, 0, {}},
        {1, u"财务中心"_qs, K::Finance, 0, {}},
        {2, u"会计核算部"_qs, K::Finance, 0, {}},
        {2, u"资金管理部"_qs, K::Finance, 0, {}},
        {1, u"技术研发中心"_qs, K::Technology, 1, {}},
        {2, u"软件开发部"_qs, K::Technology, 1, {}},
        {3, u"前端开发组"_qs, K::Technology, 1, {}},
        {3, u"后端开发组"_qs, K::Technology, 1, {}},
        {3, u"测试组"_qs, K::Technology, 1, {}},
        {2, u"硬件开发部"_qs, K::Technology, 1, {}},
        {2, u"产品设计部"_qs, K::Technology, 1, {}},
        {1, u"生产制造中心"_qs, K::Production, 0, {}},
        {2, u"第一生产车间"_qs, K::Production, 0, {}},
        {2, u"第二生产车间"_qs, K::Production, 0, {}},
        {2, u"质量检验部"_qs, K::Production, 0, {}},
        {2, u"设备维修部"_qs, K::Production, 0, {}},
        {1, u"营销中心"_qs, K::Sales, 0, {}},
        {2, u"华北销售部"_qs, K::Sales, 0, {}},
        {3, u"北京销售处"_qs, K::Sales, 2, {}},
        {3, u"太原销售处"_qs, K::Sales, 1, {}},
        {2, u"华东销售部"_qs, K::Sales, 3, {}},
        {3, u"上海销售处"_qs, K::Sales, 3, {}},
        {2, u"市场推广部"_qs, K::Sales, 0, {}},
        {1, u"后勤保障部"_qs, K::Services, 0, {}},
        {2, u"物业管理科"_qs, K::Services, 0, {}},
        {2, u"职工食堂"_qs, K::Services, 0, {}},
        {1, u"朔岚实验学校"_qs, K::School, 0, {}},
        {2, u"教务处"_qs, K::School, 0, {}},
        {2, u"小学部"_qs, K::School, 0, u"小学"_qs},
        {2, u"初中部"_qs, K::School, 0, u"初中"_qs},
        {2, u"高中部"_qs, K::School, 0, u"高中"_qs},
    };
    return plan;
}

// Weights run from 71 down to 1 in sorted order. The five compound surnames at the end each weigh
// 1, so a surname here is not always one character long.
const std::vector<Weighted>& surnames()
{
    // Roughly as common as in the population; the rarer ones keep polyphonic readings and syllables
    // without an initial consonant in the data.
    static const std::vector<Weighted> list = {
        {u"王"_qs, 71}, {u"李"_qs, 70}, {u"张"_qs, 66}, {u"刘"_qs, 53}, {u"陈"_qs, 45}, {u"杨"_qs, 31},
        {u"赵"_qs, 23}, {u"黄"_qs, 22}, {u"周"_qs, 21}, {u"吴"_qs, 20}, {u"徐"_qs, 17}, {u"孙"_qs, 15},
        {u"胡"_qs, 13}, {u"朱"_qs, 13}, {u"高"_qs, 12}, {u"林"_qs, 12}, {u"何"_qs, 12}, {u"郭"_qs, 12},
        {u"马"_qs, 11}, {u"罗"_qs, 9},  {u"梁"_qs, 8},  {u"宋"_qs, 8},  {u"郑"_qs, 8},  {u"谢"_qs, 7},
        {u"韩"_qs, 7},  {u"唐"_qs, 7},  {u"冯"_qs, 7},  {u"于"_qs, 6},  {u"董"_qs, 6},  {u"肖"_qs, 6},
        {u"程"_qs, 6},  {u"曹"_qs, 6},  {u"袁"_qs, 6},  {u"邓"_qs, 6},  {u"许"_qs, 6},  {u"傅"_qs, 5},
        {u"沈"_qs, 5},  {u"曾"_qs, 5},  {u"彭"_qs, 5},  {u"吕"_qs, 5},  {u"苏"_qs, 4},  {u"卢"_qs, 4},
        {u"蒋"_qs, 4},  {u"蔡"_qs, 4},  {u"贾"_qs, 4},  {u"丁"_qs, 4},  {u"魏"_qs, 4},  {u"薛"_qs, 4},
        {u"叶"_qs, 4},  {u"阎"_qs, 3},  {u"余"_qs, 3},  {u"潘"_qs, 3},  {u"杜"_qs, 3},  {u"戴"_qs, 3},
        {u"夏"_qs, 3},  {u"钟"_qs, 3},  {u"汪"_qs, 3},  {u"田"_qs, 3},  {u"任"_qs, 3},  {u"姜"_qs, 3},
        {u"范"_qs, 3},  {u"方"_qs, 3},  {u"石"_qs, 3},  {u"姚"_qs, 3},  {u"谭"_qs, 3},  {u"廖"_qs, 3},
        {u"邹"_qs, 3},  {u"熊"_qs, 3},  {u"金"_qs, 3},  {u"陆"_qs, 3},  {u"郝"_qs, 3},  {u"孔"_qs, 3},
        {u"白"_qs, 3},  {u"崔"_qs, 3},  {u"康"_qs, 3},  {u"毛"_qs, 3},  {u"邱"_qs, 3},  {u"秦"_qs, 3},
        {u"江"_qs, 2},  {u"史"_qs, 2},  {u"顾"_qs, 2},  {u"侯"_qs, 2},  {u"邵"_qs, 2},  {u"孟"_qs, 2},
        {u"龙"_qs, 2},  {u"万"_qs, 2},  {u"段"_qs, 2},  {u"雷"_qs, 2},  {u"钱"_qs, 2},  {u"汤"_qs, 2},
        {u"尹"_qs, 2},  {u"易"_qs, 2},  {u"常"_qs, 2},  {u"武"_qs, 2},  {u"乔"_qs, 2},  {u"贺"_qs, 2},
        {u"龚"_qs, 2},  {u"文"_qs, 2},  {u"安"_qs, 2},  {u"牛"_qs, 2},  {u"温"_qs, 2},  {u"樊"_qs, 2},
        {u"单"_qs, 1},  {u"区"_qs, 1},  {u"解"_qs, 1},  {u"仇"_qs, 1},  {u"朴"_qs, 1},  {u"查"_qs, 1},
        {u"覃"_qs, 1},  {u"艾"_qs, 1},  {u"鄂"_qs, 1},  {u"欧"_qs, 1},  {u"欧阳"_qs, 1}, {u"司马"_qs, 1},
        {u"上官"_qs, 1}, {u"诸葛"_qs, 1}, {u"尉迟"_qs, 1},
    };
    return list;
}

// 48 characters for men. 海 also appears in the shared list and 龙 among the surnames, so the same
// character can turn up in more than one part of a name.
const QStringList& maleGivenCharacters()
{
    static const QStringList list = {
        u"伟"_qs, u"强"_qs, u"磊"_qs, u"军"_qs, u"勇"_qs, u"杰"_qs, u"涛"_qs, u"明"_qs, u"超"_qs, u"刚"_qs,
        u"平"_qs, u"辉"_qs, u"鹏"_qs, u"华"_qs, u"飞"_qs, u"鑫"_qs, u"波"_qs, u"斌"_qs, u"宇"_qs, u"浩"_qs,
        u"凯"_qs, u"健"_qs, u"俊"_qs, u"帆"_qs, u"旭"_qs, u"宁"_qs, u"龙"_qs, u"阳"_qs, u"建"_qs, u"国"_qs,
        u"志"_qs, u"海"_qs, u"峰"_qs, u"亮"_qs, u"成"_qs, u"东"_qs, u"博"_qs, u"睿"_qs, u"轩"_qs, u"泽"_qs,
        u"昊"_qs, u"航"_qs, u"宏"_qs, u"振"_qs, u"毅"_qs, u"彬"_qs, u"恩"_qs, u"鹤"_qs};
    return list;
}

// 40 characters for women, none of them repeated from the male list.
const QStringList& femaleGivenCharacters()
{
    static const QStringList list = {
        u"芳"_qs, u"娜"_qs, u"敏"_qs, u"静"_qs, u"丽"_qs, u"艳"_qs, u"娟"_qs, u"霞"_qs, u"秀"_qs, u"英"_qs,
        u"玲"_qs, u"燕"_qs, u"萍"_qs, u"红"_qs, u"梅"_qs, u"莉"_qs, u"兰"_qs, u"洁"_qs, u"琳"_qs, u"婷"_qs,
        u"雪"_qs, u"慧"_qs, u"颖"_qs, u"倩"_qs, u"琴"_qs, u"云"_qs, u"欣"_qs, u"怡"_qs, u"悦"_qs, u"佳"_qs,
        u"晶"_qs, u"璐"_qs, u"薇"_qs, u"雯"_qs, u"雅"_qs, u"瑶"_qs, u"琪"_qs, u"蕾"_qs, u"丹"_qs, u"爱"_qs};
    return list;
}

// 20 characters open to either sex. 安, 文, 金 and 欧 are also surnames.
const QStringList& sharedGivenCharacters()
{
    static const QStringList list = {
        u"子"_qs, u"晓"_qs, u"思"_qs, u"嘉"_qs, u"一"_qs, u"雨"_qs, u"安"_qs, u"文"_qs, u"春"_qs, u"秋"_qs,
        u"德"_qs, u"永"_qs, u"金"_qs, u"玉"_qs, u"新"_qs, u"立"_qs, u"海"_qs, u"小"_qs, u"欧"_qs, u"艺"_qs};
    return list;
}

// Schools by level, as their names show: universities here, followed by vocational colleges,
// secondary vocational schools, and senior and junior middle schools in the next four lists.
const QStringList& universities()
{
    static const QStringList list = {
        u"山西大学"_qs, u"太原理工大学"_qs, u"中北大学"_qs, u"山西财经大学"_qs, u"山西师范大学"_qs,
        u"山西医科大学"_qs, u"太原科技大学"_qs, u"山西农业大学"_qs, u"山西大同大学"_qs, u"太原师范学院"_qs,
        u"忻州师范学院"_qs, u"运城学院"_qs, u"长治学院"_qs, u"北京师范大学"_qs, u"中国人民大学"_qs,
        u"北京理工大学"_qs, u"华中科技大学"_qs, u"西安交通大学"_qs, u"南开大学"_qs, u"天津大学"_qs,
        u"吉林大学"_qs, u"山东大学"_qs, u"武汉大学"_qs, u"四川大学"_qs, u"郑州大学"_qs, u"河北大学"_qs,
        u"内蒙古大学"_qs, u"陕西师范大学"_qs};
    return list;
}

const QStringList& colleges()
{
    static const QStringList list = {
        u"朔州职业技术学院"_qs, u"山西职业技术学院"_qs, u"山西工程职业学院"_qs, u"山西财贸职业技术学院"_qs,
        u"太原城市职业技术学院"_qs, u"山西机电职业技术学院"_qs, u"大同煤炭职业技术学院"_qs,
        u"山西旅游职业学院"_qs, u"朔州师范高等专科学校"_qs};
    return list;
}

const QStringList& vocationalSchools()
{
    static const QStringList list = {u"朔州市职业技术学校"_qs, u"山西省工贸学校"_qs, u"太原市财贸学校"_qs,
                                     u"朔州市卫生学校"_qs, u"山西省机电工业学校"_qs, u"怀仁市职业中学"_qs};
    return list;
}

// 朔州市第一中学 also appears in spouseEmployers, and 山阴县第一中学 also appears in previousEmployers.
const QStringList& highSchools()
{
    static const QStringList list = {u"朔州市第一中学"_qs, u"朔州市第二中学"_qs, u"怀仁市第一中学"_qs,
                                     u"山阴县第一中学"_qs, u"应县第一中学"_qs, u"右玉县第一中学"_qs,
                                     u"平鲁区李林中学"_qs};
    return list;
}

const QStringList& juniorSchools()
{
    static const QStringList list = {u"朔州市第三中学"_qs, u"朔城区第四中学"_qs, u"平鲁区第二中学"_qs,
                                     u"山阴县古城镇中学"_qs, u"应县南河种镇中学"_qs};
    return list;
}

// One static list per Kind. All seven are built on the first call, whichever kind is asked for,
// because their declarations come before the switch. 工商管理 appears for both management and sales,
// and 汉语言文学 for both management and school.
const QStringList& majors(Kind kind)
{
    static const QStringList management = {u"人力资源管理"_qs, u"行政管理"_qs, u"法学"_qs, u"汉语言文学"_qs,
                                           u"工商管理"_qs, u"档案学"_qs};
    static const QStringList finance = {u"会计学"_qs, u"财务管理"_qs, u"金融学"_qs, u"审计学"_qs, u"税收学"_qs};
    static const QStringList technology = {u"计算机科学与技术"_qs, u"软件工程"_qs, u"电子信息工程"_qs,
                                           u"通信工程"_qs, u"自动化"_qs, u"工业设计"_qs, u"网络工程"_qs};
    static const QStringList production = {u"机械设计制造及其自动化"_qs, u"机电一体化技术"_qs,
                                           u"材料成型及控制工程"_qs, u"电气工程及其自动化"_qs,
                                           u"数控技术"_qs, u"质量管理工程"_qs};
    static const QStringList sales = {u"市场营销"_qs, u"国际经济与贸易"_qs, u"电子商务"_qs, u"工商管理"_qs,
                                      u"广告学"_qs};
    static const QStringList services = {u"物业管理"_qs, u"烹饪工艺与营养"_qs, u"酒店管理"_qs,
                                         u"汽车检测与维修技术"_qs};
    static const QStringList school = {u"教育学"_qs, u"汉语言文学"_qs, u"数学与应用数学"_qs, u"英语"_qs};
    switch (kind) {
    case Kind::Management: return management;
    case Kind::Finance: return finance;
    case Kind::Technology: return technology;
    case Kind::Production: return production;
    case Kind::Sales: return sales;
    case Kind::Services: return services;
    case Kind::School: return school;
    }
    // This line is reached only for a value outside the seven enumerators, such as one cast from
    // an integer, and returns the management list. A new Kind needs a case here, in previousTrades
    // and in skills, or it quietly takes this path.
    return management;
}

// Six majors that are not tied to any Kind.
const QStringList& vocationalMajors()
{
    static const QStringList list = {u"机电技术应用"_qs, u"会计事务"_qs, u"烹饪"_qs, u"计算机应用"_qs,
                                     u"汽车运用与维修"_qs, u"电气运行与控制"_qs};
    return list;
}

// Maps a teaching subject to a degree major. A subject outside the 16 keys gives an empty QString,
// since QHash::value returns a default-constructed value for a missing key. Keys must match
// exactly, for example 体育与健康, not 体育.
QString majorForSubject(const QString& subject)
{
    static const QHash<QString, QString> bySubject = {
        {u"语文"_qs, u"汉语言文学"_qs}, {u"数学"_qs, u"数学与应用数学"_qs}, {u"英语"_qs, u"英语"_qs},
        {u"物理"_qs, u"物理学"_qs}, {u"化学"_qs, u"化学"_qs}, {u"生物"_qs, u"生物科学"_qs},
        {u"道德与法治"_qs, u"思想政治教育"_qs}, {u"历史"_qs, u"历史学"_qs}, {u"地理"_qs, u"地理科学"_qs},
        {u"科学"_qs, u"科学教育"_qs}, {u"音乐"_qs, u"音乐学"_qs}, {u"体育与健康"_qs, u"体育教育"_qs},
        {u"美术"_qs, u"美术学"_qs}, {u"信息技术"_qs, u"教育技术学"_qs}, {u"劳动"_qs, u"教育学"_qs},
        {u"心理健康"_qs, u"应用心理学"_qs}};
    return bySubject.value(subject);
}

// Twelve entries, including 无 (none).
const QStringList& spouseEmployers()
{
    static const QStringList list = {u"朔州市人民医院"_qs, u"朔州市第一中学"_qs, u"中国移动朔州分公司"_qs,
                                     u"朔城区人民政府"_qs, u"个体经营"_qs, u"神头第二发电厂"_qs,
                                     u"朔州市中心医院"_qs, u"朔州市实验小学"_qs, u"中国银行朔州分行"_qs,
                                     u"朔州市税务局"_qs, u"朔州日报社"_qs, u"无"_qs};
    return list;
}

const QStringList& familyJobs()
{
    static const QStringList list = {u"职员"_qs, u"教师"_qs, u"医生"_qs, u"护士"_qs, u"会计"_qs,
                                     u"工程师"_qs, u"科员"_qs, u"经理"_qs, u"技术员"_qs};
    return list;
}

const QStringList& trainingTopics()
{
    static const QStringList list = {u"安全生产培训"_qs, u"岗位技能培训"_qs, u"新员工入职培训"_qs,
                                     u"财务软件应用培训"_qs, u"项目管理培训"_qs, u"消防安全培训"_qs,
                                     u"中层干部管理能力培训"_qs, u"信息安全意识培训"_qs};
    return list;
}

const QStringList& trainingProviders()
{
    static const QStringList list = {u"朔岚科技有限公司培训中心"_qs, u"朔州市人力资源和社会保障局"_qs,
                                     u"山西省应急管理厅"_qs, u"朔州市消防救援支队"_qs,
                                     u"太原理工大学继续教育学院"_qs};
    return list;
}

const QStringList& mailDomains()
{
    static const QStringList list = {u"163.com"_qs, u"126.com"_qs, u"sina.com"_qs, u"foxmail.com"_qs,
                                     u"shuolan.cn"_qs};
    return list;
}

// 27 prefixes of three digits each, held as strings.
const QStringList& mobilePrefixes()
{
    static const QStringList list = {u"130"_qs, u"131"_qs, u"132"_qs, u"133"_qs, u"135"_qs, u"136"_qs,
                                     u"137"_qs, u"138"_qs, u"139"_qs, u"150"_qs, u"151"_qs, u"152"_qs,
                                     u"155"_qs, u"156"_qs, u"158"_qs, u"159"_qs, u"166"_qs, u"177"_qs,
                                     u"180"_qs, u"181"_qs, u"183"_qs, u"185"_qs, u"186"_qs, u"187"_qs,
                                     u"188"_qs, u"189"_qs, u"199"_qs};
    return list;
}

// Sixteen banks, each mapped to a six-digit card prefix. The name must match a key exactly, in
// full form (中国工商银行, not 工商银行); any other name gives an empty QString from QHash::value.
QString bankCardPrefix(const QString& bank)
{
    static const QHash<QString, QString> prefixes = {
        {u"中国工商银行"_qs, u"622202"_qs}, {u"中国农业银行"_qs, u"622848"_qs}, {u"中国银行"_qs, u"621661"_qs},
        {u"中国建设银行"_qs, u"621700"_qs}, {u"交通银行"_qs, u"622260"_qs}, {u"中国邮政储蓄银行"_qs, u"621799"_qs},
        {u"招商银行"_qs, u"622588"_qs}, {u"中信银行"_qs, u"622690"_qs}, {u"中国光大银行"_qs, u"622666"_qs},
        {u"华夏银行"_qs, u"622630"_qs}, {u"中国民生银行"_qs, u"622622"_qs}, {u"兴业银行"_qs, u"622908"_qs},
        {u"上海浦东发展银行"_qs, u"622521"_qs}, {u"广发银行"_qs, u"622568"_qs}, {u"平安银行"_qs, u"622155"_qs},
        {u"农村商业银行"_qs, u"622319"_qs}};
    return prefixes.value(bank);
}

// Fifteen earlier workplaces, the same for every Kind.
const QStringList& previousEmployers()
{
    static const QStringList list = {
        u"朔州市煤炭运销公司"_s, u"大同市华林商厦"_s, u"太原钢铁集团公司"_s, u"山西焦煤集团公司"_s,
        u"朔州市第二建筑公司"_s, u"怀仁市陶瓷厂"_s, u"朔州市供电公司"_s, u"中国联通朔州分公司"_s,
        u"山阴县第一中学"_s, u"平鲁区实验小学"_s, u"太原市富士康工业园"_s, u"北京京东方科技公司"_s,
        u"朔州市华联超市"_s, u"神头电厂后勤服务公司"_s, u"朔城区农村信用社"_s};
    return list;
}

// Same shape as majors: seven static lists built on the first call, a switch on Kind, and the
// management list for any value outside it.
const QStringList& previousTrades(Kind kind)
{
    static const QStringList management = {u"行政文员"_s, u"人事专员"_s, u"办公室主任"_s, u"法务专员"_s};
    static const QStringList finance = {u"出纳"_s, u"会计"_s, u"审计员"_s, u"统计员"_s};
    static const QStringList technology = {u"软件工程师"_s, u"测试工程师"_s, u"硬件工程师"_s, u"网络管理员"_s};
    static const QStringList production = {u"车工"_s, u"钳工"_s, u"电工"_s, u"焊工"_s, u"质检员"_s, u"操作工"_s};
    static const QStringList sales = {u"销售代表"_s, u"市场专员"_s, u"客户经理"_s, u"导购员"_s};
    static const QStringList services = {u"厨师"_s, u"保安"_s, u"保洁员"_s, u"司机"_s, u"物业管理员"_s};
    static const QStringList school = {u"代课教师"_s, u"教师"_s, u"班主任"_s};
    switch (kind) {
    case Kind::Management: return management;
    case Kind::Finance: return finance;
    case Kind::Technology: return technology;
    case Kind::Production: return production;
    case Kind::Sales: return sales;
    case Kind::Services: return services;
    case Kind::School: return school;
    }
    return management;
}

// Each entry holds a name, a list of reasons and a weight. The six weights (30+25+20+15+7+3) add
// to 100 and fall as the list goes on.
const std::vector<Sanction>& rewards()
{
    static const std::vector<Sanction> list = {
        {u"通报表扬"_s, {u"工作认真负责，成绩突出"_s, u"拾金不昧"_s, u"见义勇为"_s}, 30},
        {u"嘉奖"_s, {u"超额完成年度任务"_s, u"技术革新节约成本"_s, u"圆满完成重点项目"_s}, 25},
        {u"评为先进工作者"_s, {u"年度工作成绩优异"_s}, 20},
        {u"评为优秀员工"_s, {u"年度考核优秀"_s, u"客户满意度第一"_s}, 15},
        {u"记功"_s, {u"在安全生产中避免重大事故"_s, u"抢修设备保障生产"_s}, 7},
        {u"记大功"_s, {u"为单位挽回重大经济损失"_s}, 3},
    };
    return list;
}

// The five weights (40+30+15+10+5) also add to 100. The fourth value is given only for 警告, 记过 and
// 记大过; the other entries leave it at its default.
const std::vector<Sanction>& penalties()
{
    static const std::vector<Sanction> list = {
        {u"通报批评"_s, {u"多次迟到早退"_s, u"工作失误造成返工"_s}, 40},
        {u"警告"_s, {u"违反劳动纪律"_s, u"上班时间脱岗"_s}, 30, true},
        {u"罚款"_s, {u"违反安全操作规程"_s, u"损坏公物"_s}, 15},
        {u"记过"_s, {u"违章操作造成设备损坏"_s, u"旷工三天"_s}, 10, true},
        {u"记大过"_s, {u"严重失职造成经济损失"_s}, 5, true},
    };
    return list;
}

// Each skill pairs a name with its possible levels and a note, which is empty where {} stands.
// Several entries share the mastery and trade level lists; others, such as 钢琴, carry their own.
const std::vector<Skill>& skills(Kind kind)
{
    // Both shared level lists run from lowest to highest.
    static const QStringList mastery = {u"一般"_s, u"熟练"_s, u"精通"_s};
    static const QStringList trade = {u"初级工"_s, u"中级工"_s, u"高级工"_s, u"技师"_s, u"高级技师"_s};
    static const std::vector<Skill> management = {
        {u"公文写作"_s, mastery, {}}, {u"人力资源管理师"_s, {u"四级"_s, u"三级"_s, u"二级"_s}, u"职业资格"_s},
        {u"档案管理"_s, mastery, {}}};
    static const std::vector<Skill> finance = {
        {u"会计电算化"_s, mastery, u"用友、金蝶财务软件"_s}, {u"Excel数据分析"_s, mastery, {}},
        {u"税务筹划"_s, mastery, {}}};
    static const std::vector<Skill> technology = {
        {u"C++程序设计"_s, mastery, {}}, {u"Linux系统管理"_s, mastery, {}}, {u"数据库管理"_s, mastery, u"SQLite、MySQL"_s},
        {u"电路设计"_s, mastery, u"Altium Designer"_s}, {u"软件设计师"_s, {u"中级"_s}, u"计算机技术与软件专业技术资格"_s}};
    static const std::vector<Skill> production = {
        {u"电工"_s, trade, u"特种作业操作证"_s}, {u"焊工"_s, trade, u"特种作业操作证"_s}, {u"数控车床操作"_s, trade, {}},
        {u"叉车驾驶"_s, {u"合格"_s}, u"特种设备作业人员证"_s}, {u"钳工"_s, trade, {}}};
    static const std::vector<Skill> sales = {
        {u"商务谈判"_s, mastery, {}}, {u"英语口语"_s, mastery, {}}, {u"市场调研"_s, mastery, {}}};
    static const std::vector<Skill> services = {
        {u"中式烹调师"_s, trade, {}}, {u"面点师"_s, trade, {}}, {u"消防设施操作员"_s, {u"初级"_s, u"中级"_s}, {}},
        {u"汽车驾驶"_s, {u"C1"_s, u"B2"_s, u"A2"_s}, u"准驾车型"_s}};
    static const std::vector<Skill> school = {
        {u"多媒体课件制作"_s, mastery, {}}, {u"书法"_s, mastery, u"硬笔、软笔"_s}, {u"心理咨询"_s, mastery, {}},
        {u"钢琴"_s, {u"业余四级"_s, u"业余八级"_s, u"业余十级"_s}, {}}};
    switch (kind) {
    case Kind::Management: return management;
    case Kind::Finance: return finance;
    case Kind::Technology: return technology;
    case Kind::Production: return production;
    case Kind::Sales: return sales;
    case Kind::Services: return services;
    case Kind::School: return school;
    }
    return management;
}

// Four skills not tied to a Kind, each with its own level list and an optional note.
const std::vector<Skill>& commonSkills()
{
    static const std::vector<Skill> list = {
        {u"计算机操作"_s, {u"一般"_s, u"熟练"_s}, u"Office办公软件"_s},
        {u"英语"_s, {u"一般"_s, u"熟练"_s, u"精通"_s}, {}},
        {u"摄影"_s, {u"业余爱好"_s}, {}},
        {u"急救"_s, {u"合格"_s}, u"红十字会救护员证"_s},
    };
    return list;
}

// Captions for the three picture categories, chosen by exact match on type. 员工证照 and 宣传图片 get
// their own lists, and every other string, empty included, gets the list for other pictures. These
// type names are the ones given for PictureSet's papers and publicity.
const std::vector<PictureText>& pictureTexts(const QString& type)
{
    // There are six paper captions against three paper images in pictureSet(), and four publicity
    // captions against three scenes, so the caption and image counts differ.
    static const std::vector<PictureText> papers = {
        {u"身份证正面"_s, u"居民身份证复印件"_s}, {u"身份证背面"_s, u"居民身份证复印件"_s},
        {u"毕业证书"_s, u"最高学历毕业证书扫描件"_s}, {u"学位证书"_s, u"学位证书扫描件"_s},
        {u"职称证书"_s, u"专业技术职务任职资格证书"_s}, {u"工作证"_s, u"本单位工作证"_s}};
    static const std::vector<PictureText> publicity = {
        {u"年会合影"_s, u"公司年会集体合影"_s}, {u"先进表彰"_s, u"年度先进工作者表彰大会"_s},
        {u"技能比武"_s, u"职工技能比武现场"_s}, {u"志愿服务"_s, u"社区志愿服务活动"_s}};
    static const std::vector<PictureText> other = {
        {u"体检报告"_s, u"入职体检报告首页"_s}, {u"荣誉证书"_s, u"获奖荣誉证书"_s}, {u"培训结业证"_s, u"外部培训结业证书"_s}};
    if (type == u"员工证照")
        return papers;
    if (type == u"宣传图片")
        return publicity;
    return other;
}

}  // namespace demodata
