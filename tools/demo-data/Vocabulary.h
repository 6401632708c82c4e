#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The made-up organisation and the words its people are made of. Everything that the database's
// own lists (基本设置) offer is taken from there; these are the values it has no list for.
namespace demodata {

struct Weighted {
    QString text;
    int weight;
};

// What a department does decides its staff's jobs, titles, schooling and pay category.
enum class Kind { Management, Finance, Technology, Production, Sales, Services, School };

struct City {
    QStringList districts;   // address prefixes
    QStringList streets;
    QString areaCode;
    int localDigits;         // length of a local phone number
    QString officeExchange;  // first digits of the office's numbers
};

struct DepartmentPlan {
    int level;          // 1 for the top level
    QString name;
    Kind kind;
    int city;           // index into cities()
    QString section;    // 学段 of a school department; empty elsewhere
};

// In tree order (each department before its children), without the root.
const std::vector<DepartmentPlan>& departmentPlan();
const std::vector<City>& cities();

const std::vector<Weighted>& surnames();
const QStringList& maleGivenCharacters();
const QStringList& femaleGivenCharacters();
const QStringList& sharedGivenCharacters();

// Schools by the 学历 of their leavers: universities, colleges, vocational schools, high schools,
// junior schools.
const QStringList& universities();
const QStringList& colleges();
const QStringList& vocationalSchools();
const QStringList& highSchools();
const QStringList& juniorSchools();
const QStringList& majors(Kind kind);
const QStringList& vocationalMajors();
// The 所学专业 of a teacher of the subject; empty when unknown.
QString majorForSubject(const QString& subject);

const QStringList& spouseEmployers();
const QStringList& familyJobs();
const QStringList& trainingTopics();
const QStringList& trainingProviders();
const QStringList& mailDomains();
const QStringList& mobilePrefixes();
// The first digits of the bank's card numbers; empty for a bank not listed.
QString bankCardPrefix(const QString& bank);

// Earlier employers for work history (at most 20 characters, the column's width), and the trade
// someone of the kind had there.
const QStringList& previousEmployers();
const QStringList& previousTrades(Kind kind);

struct Sanction {
    QString measure;   // 奖惩措施
    QStringList reasons;
    int weight;
    bool liftable = false;   // a penalty that is lifted after a while of good conduct
};
const std::vector<Sanction>& rewards();
const std::vector<Sanction>& penalties();

struct Skill {
    QString name;
    QStringList levels;   // lowest first
    QString remark;
};
// Skills of the kind's staff, then skills anybody may have.
const std::vector<Skill>& skills(Kind kind);
const std::vector<Skill>& commonSkills();

// Names and descriptions of the pictures of each 图片类型 (names at most 20 characters).
struct PictureText {
    QString name;
    QString description;
};
const std::vector<PictureText>& pictureTexts(const QString& type);

}  // namespace demodata
