-- Tables, columns and indexes of a new database (SQLite).
-- Conventions the data layer relies on when it reads declared types:
--   text(n)  TEXT COLLATE NOCASE with a length check (Jet compares Latin letters case-insensitively
--            and refuses an over-long value); memo: TEXT COLLATE NOCASE without a limit
--   datetime DATETIME, stored as 'YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS'
--   yes/no   YESNO, 0 or 1
--   double and number DOUBLE, single REAL, long INTEGER; numeric columns refuse text that is not a number
--            (written as NOT IN ('text','blob'): SQLite builds a table for a longer list on every row checked)
--   OLE      BLOB
-- The temporary export table tmp is made and dropped at run time and is not created here.

-- Employees; sub-records refer to 编号, attendance and absence rows to ID.
CREATE TABLE 员工列表 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    状态 TEXT COLLATE NOCASE CHECK(length(状态) <= 4),
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 20),
    姓名 TEXT COLLATE NOCASE CHECK(length(姓名) <= 20),
    性别 TEXT COLLATE NOCASE CHECK(length(性别) <= 2),
    民族 TEXT COLLATE NOCASE CHECK(length(民族) <= 20),
    政治面貌 TEXT COLLATE NOCASE CHECK(length(政治面貌) <= 20),
    身份证 TEXT COLLATE NOCASE CHECK(length(身份证) <= 20),
    出生年月 DATETIME CHECK(出生年月 IS NULL OR 出生年月 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    籍贯 TEXT COLLATE NOCASE CHECK(length(籍贯) <= 50),
    婚姻 TEXT COLLATE NOCASE CHECK(length(婚姻) <= 10),
    学历 TEXT COLLATE NOCASE CHECK(length(学历) <= 20),
    毕业学校 TEXT COLLATE NOCASE CHECK(length(毕业学校) <= 50),
    所学专业 TEXT COLLATE NOCASE CHECK(length(所学专业) <= 50),
    毕业时间 DATETIME CHECK(毕业时间 IS NULL OR 毕业时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    员工类别 TEXT COLLATE NOCASE CHECK(length(员工类别) <= 20),
    参加工作时间 DATETIME CHECK(参加工作时间 IS NULL OR 参加工作时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    入本单位时间 DATETIME CHECK(入本单位时间 IS NULL OR 入本单位时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    部门编号 TEXT COLLATE NOCASE CHECK(length(部门编号) <= 50),
    部门名称 TEXT COLLATE NOCASE CHECK(length(部门名称) <= 50),
    职务 TEXT COLLATE NOCASE CHECK(length(职务) <= 50),
    执业资格 TEXT COLLATE NOCASE CHECK(length(执业资格) <= 50),
    获取资格时间 DATETIME CHECK(获取资格时间 IS NULL OR 获取资格时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    职称 TEXT COLLATE NOCASE CHECK(length(职称) <= 50),
    获取职称时间 DATETIME CHECK(获取职称时间 IS NULL OR 获取职称时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    银行名称 TEXT COLLATE NOCASE CHECK(length(银行名称) <= 50),
    银行帐号 TEXT COLLATE NOCASE CHECK(length(银行帐号) <= 50),
    养老保险 TEXT COLLATE NOCASE CHECK(length(养老保险) <= 50),
    医疗保险 TEXT COLLATE NOCASE CHECK(length(医疗保险) <= 50),
    失业保险 TEXT COLLATE NOCASE CHECK(length(失业保险) <= 50),
    住房公积金 TEXT COLLATE NOCASE CHECK(length(住房公积金) <= 50),
    合同类别 TEXT COLLATE NOCASE CHECK(length(合同类别) <= 20),
    合同起始日 DATETIME CHECK(合同起始日 IS NULL OR 合同起始日 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    合同终止日 DATETIME CHECK(合同终止日 IS NULL OR 合同终止日 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    是否试用 YESNO DEFAULT 0 CHECK(是否试用 IN (0,1)),
    试用起始日 DATETIME CHECK(试用起始日 IS NULL OR 试用起始日 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    试用终止日 DATETIME CHECK(试用终止日 IS NULL OR 试用终止日 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    工资类别 TEXT COLLATE NOCASE CHECK(length(工资类别) <= 20),
    办公电话 TEXT COLLATE NOCASE CHECK(length(办公电话) <= 20),
    家庭电话 TEXT COLLATE NOCASE CHECK(length(家庭电话) <= 20),
    移动电话 TEXT COLLATE NOCASE CHECK(length(移动电话) <= 20),
    电子邮箱 TEXT COLLATE NOCASE CHECK(length(电子邮箱) <= 50),
    现住址 TEXT COLLATE NOCASE CHECK(length(现住址) <= 50),
    个人主页 TEXT COLLATE NOCASE CHECK(length(个人主页) <= 50),
    备注 TEXT COLLATE NOCASE CHECK(length(备注) <= 255),
    照片 BLOB,
    简码 TEXT COLLATE NOCASE CHECK(length(简码) <= 10),
    单位类别 TEXT COLLATE NOCASE CHECK(length(单位类别) <= 255),
    岗位情况 TEXT COLLATE NOCASE CHECK(length(岗位情况) <= 255),
    任教学科 TEXT COLLATE NOCASE CHECK(length(任教学科) <= 255),
    年级 TEXT COLLATE NOCASE CHECK(length(年级) <= 255),
    学段 TEXT COLLATE NOCASE CHECK(length(学段) <= 255)
);
CREATE INDEX 员工列表_编号 ON 员工列表(编号);
CREATE INDEX 员工列表_身份证 ON 员工列表(身份证);
CREATE INDEX 员工列表_部门编号 ON 员工列表(部门编号);
CREATE INDEX 员工列表_简码 ON 员工列表(简码);
-- Every list load filters by status; the index also gives that status's IDs in order.
CREATE INDEX 员工列表_状态 ON 员工列表(状态);

-- Employee sub-record.
CREATE TABLE 家庭成员 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    姓名 TEXT COLLATE NOCASE CHECK(length(姓名) <= 20),
    关系 TEXT COLLATE NOCASE CHECK(length(关系) <= 20),
    出生日期 DATETIME CHECK(出生日期 IS NULL OR 出生日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    健康 TEXT COLLATE NOCASE CHECK(length(健康) <= 20),
    单位 TEXT COLLATE NOCASE CHECK(length(单位) <= 20),
    职务 TEXT COLLATE NOCASE CHECK(length(职务) <= 20),
    政治面貌 TEXT COLLATE NOCASE CHECK(length(政治面貌) <= 20),
    电话 TEXT COLLATE NOCASE CHECK(length(电话) <= 20)
);
CREATE INDEX 家庭成员_员工编号 ON 家庭成员(员工编号);

CREATE TABLE 教育培训 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    类别 TEXT COLLATE NOCASE CHECK(length(类别) <= 50),
    专业 TEXT COLLATE NOCASE CHECK(length(专业) <= 50),
    开始时间 DATETIME CHECK(开始时间 IS NULL OR 开始时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    结束时间 DATETIME CHECK(结束时间 IS NULL OR 结束时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    单位 TEXT COLLATE NOCASE CHECK(length(单位) <= 50),
    经费 TEXT COLLATE NOCASE CHECK(length(经费) <= 50),
    结果 TEXT COLLATE NOCASE CHECK(length(结果) <= 50)
);
CREATE INDEX 教育培训_员工编号 ON 教育培训(员工编号);

CREATE TABLE 奖惩记录 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    奖惩类别 TEXT COLLATE NOCASE CHECK(length(奖惩类别) <= 50),
    奖惩措施 TEXT COLLATE NOCASE CHECK(length(奖惩措施) <= 50),
    奖惩时间 DATETIME CHECK(奖惩时间 IS NULL OR 奖惩时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    奖惩原因 TEXT COLLATE NOCASE CHECK(length(奖惩原因) <= 50),
    解除时间 DATETIME CHECK(解除时间 IS NULL OR 解除时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    解除原因 TEXT COLLATE NOCASE CHECK(length(解除原因) <= 50)
);
CREATE INDEX 奖惩记录_员工编号 ON 奖惩记录(员工编号);

CREATE TABLE 职务变动 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    变动时间 DATETIME CHECK(变动时间 IS NULL OR 变动时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    变动原因 TEXT COLLATE NOCASE CHECK(length(变动原因) <= 50),
    变前职务 TEXT COLLATE NOCASE CHECK(length(变前职务) <= 20),
    变后职务 TEXT COLLATE NOCASE CHECK(length(变后职务) <= 20),
    变前工资 DOUBLE CHECK(typeof(变前工资) NOT IN ('text','blob')),
    变后工资 DOUBLE CHECK(typeof(变后工资) NOT IN ('text','blob'))
);
CREATE INDEX 职务变动_员工编号 ON 职务变动(员工编号);

CREATE TABLE 岗位调动 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    变动时间 DATETIME CHECK(变动时间 IS NULL OR 变动时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    变动原因 TEXT COLLATE NOCASE CHECK(length(变动原因) <= 50),
    变前岗位 TEXT COLLATE NOCASE CHECK(length(变前岗位) <= 20),
    变后岗位 TEXT COLLATE NOCASE CHECK(length(变后岗位) <= 20),
    变前工资 DOUBLE CHECK(typeof(变前工资) NOT IN ('text','blob')),
    变后工资 DOUBLE CHECK(typeof(变后工资) NOT IN ('text','blob'))
);
CREATE INDEX 岗位调动_员工编号 ON 岗位调动(员工编号);

CREATE TABLE 考评 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    考评类型 TEXT COLLATE NOCASE CHECK(length(考评类型) <= 50),
    考评等次 TEXT COLLATE NOCASE CHECK(length(考评等次) <= 50),
    考评日期 DATETIME CHECK(考评日期 IS NULL OR 考评日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    备注 TEXT COLLATE NOCASE CHECK(length(备注) <= 255)
);
CREATE INDEX 考评_员工编号 ON 考评(员工编号);

CREATE TABLE 工作经历 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    开始时间 DATETIME CHECK(开始时间 IS NULL OR 开始时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    结束时间 DATETIME CHECK(结束时间 IS NULL OR 结束时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    所在单位 TEXT COLLATE NOCASE CHECK(length(所在单位) <= 20),
    岗位职称 TEXT COLLATE NOCASE CHECK(length(岗位职称) <= 20),
    担任职务 TEXT COLLATE NOCASE CHECK(length(担任职务) <= 20),
    证明人 TEXT COLLATE NOCASE CHECK(length(证明人) <= 20)
);
CREATE INDEX 工作经历_员工编号 ON 工作经历(员工编号);

CREATE TABLE 其他技能 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    技能名称 TEXT COLLATE NOCASE CHECK(length(技能名称) <= 50),
    技能等级 TEXT COLLATE NOCASE CHECK(length(技能等级) <= 20),
    获取日期 DATETIME CHECK(获取日期 IS NULL OR 获取日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    备注 TEXT COLLATE NOCASE CHECK(length(备注) <= 50)
);
CREATE INDEX 其他技能_员工编号 ON 其他技能(员工编号);

CREATE TABLE 证件资料 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    证件名称 TEXT COLLATE NOCASE CHECK(length(证件名称) <= 50),
    证件号 TEXT COLLATE NOCASE CHECK(length(证件号) <= 50),
    发证单位 TEXT COLLATE NOCASE CHECK(length(发证单位) <= 50),
    发证日期 DATETIME CHECK(发证日期 IS NULL OR 发证日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    有效日期 DATETIME CHECK(有效日期 IS NULL OR 有效日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    备注 TEXT COLLATE NOCASE CHECK(length(备注) <= 50)
);
CREATE INDEX 证件资料_员工编号 ON 证件资料(员工编号);

CREATE TABLE 图片 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    图片名称 TEXT COLLATE NOCASE CHECK(length(图片名称) <= 20),
    图片类型 TEXT COLLATE NOCASE CHECK(length(图片类型) <= 20),
    创建日期 DATETIME CHECK(创建日期 IS NULL OR 创建日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    图片说明 TEXT COLLATE NOCASE CHECK(length(图片说明) <= 255),
    图片 BLOB
);
CREATE INDEX 图片_员工编号 ON 图片(员工编号);

CREATE TABLE 自定义数据 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    a TEXT COLLATE NOCASE CHECK(length(a) <= 225),
    b TEXT COLLATE NOCASE CHECK(length(b) <= 225),
    c TEXT COLLATE NOCASE CHECK(length(c) <= 225),
    d TEXT COLLATE NOCASE CHECK(length(d) <= 225),
    e TEXT COLLATE NOCASE CHECK(length(e) <= 225),
    f TEXT COLLATE NOCASE CHECK(length(f) <= 225),
    g TEXT COLLATE NOCASE CHECK(length(g) <= 225),
    h TEXT COLLATE NOCASE CHECK(length(h) <= 225),
    i TEXT COLLATE NOCASE CHECK(length(i) <= 225),
    j TEXT COLLATE NOCASE CHECK(length(j) <= 225),
    k TEXT COLLATE NOCASE CHECK(length(k) <= 225),
    l TEXT COLLATE NOCASE CHECK(length(l) <= 225),
    m TEXT COLLATE NOCASE CHECK(length(m) <= 225),
    n TEXT COLLATE NOCASE CHECK(length(n) <= 225),
    o TEXT COLLATE NOCASE CHECK(length(o) <= 225)
);
CREATE INDEX 自定义数据_员工编号 ON 自定义数据(员工编号);

CREATE TABLE 员工离职 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    离职性质 TEXT COLLATE NOCASE CHECK(length(离职性质) <= 50),
    离职日期 DATETIME CHECK(离职日期 IS NULL OR 离职日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    停薪日期 DATETIME CHECK(停薪日期 IS NULL OR 停薪日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    离职原因 TEXT COLLATE NOCASE CHECK(length(离职原因) <= 225),
    离职单号 TEXT COLLATE NOCASE CHECK(length(离职单号) <= 50)
);
CREATE INDEX 员工离职_员工编号 ON 员工离职(员工编号);

CREATE TABLE 员工复职 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    原部门 TEXT COLLATE NOCASE CHECK(length(原部门) <= 100),
    原职务 TEXT COLLATE NOCASE CHECK(length(原职务) <= 50),
    现部门 TEXT COLLATE NOCASE CHECK(length(现部门) <= 100),
    现职务 TEXT COLLATE NOCASE CHECK(length(现职务) <= 50),
    复职时间 DATETIME CHECK(复职时间 IS NULL OR 复职时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    复职原因 TEXT COLLATE NOCASE CHECK(length(复职原因) <= 225),
    复职单号 TEXT COLLATE NOCASE CHECK(length(复职单号) <= 50)
);
CREATE INDEX 员工复职_员工编号 ON 员工复职(员工编号);

-- Department tree in ID order; 父索引 is the parent's position in that order. Code and name
-- are as long as their copies in 员工列表.
CREATE TABLE 部门 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 50),
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 50),
    父索引 INTEGER CHECK(typeof(父索引) NOT IN ('text','blob')),
    图片索引 INTEGER CHECK(typeof(图片索引) NOT IN ('text','blob'))
);
CREATE INDEX 部门_编号 ON 部门(编号);

-- Choice lists; 名称 goes into 员工列表 columns, so it is kept short.
CREATE TABLE 基本设置 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    类别 TEXT COLLATE NOCASE CHECK(length(类别) <= 20),
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 50)
);
CREATE INDEX 基本设置_类别_名称 ON 基本设置(类别,名称);

-- One row: prefix and first number of new employee numbers.
CREATE TABLE 编号设置 (
    前缀 TEXT COLLATE NOCASE CHECK(length(前缀) <= 20),
    起始号 TEXT COLLATE NOCASE CHECK(length(起始号) <= 20)
);

-- Employee list columns after ID, in list order.
CREATE TABLE 自定义字段 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    字段名 TEXT COLLATE NOCASE CHECK(length(字段名) <= 50),
    显示名称 TEXT COLLATE NOCASE CHECK(length(显示名称) <= 50),
    列宽 INTEGER CHECK(typeof(列宽) NOT IN ('text','blob')),
    对齐方式 INTEGER CHECK(typeof(对齐方式) NOT IN ('text','blob')),
    是否显示 YESNO DEFAULT 0 CHECK(是否显示 IN (0,1)),
    是否导出 YESNO DEFAULT 0 CHECK(是否导出 IN (0,1))
);

-- The fifteen custom items, one per column a … o of 自定义数据.
CREATE TABLE 自定义项目 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    是否使用 YESNO DEFAULT 0 CHECK(是否使用 IN (0,1)),
    字段名称 TEXT COLLATE NOCASE CHECK(length(字段名称) <= 50),
    数据类型 TEXT COLLATE NOCASE CHECK(length(数据类型) <= 20),
    宽度 INTEGER CHECK(typeof(宽度) NOT IN ('text','blob')),
    小数位数 INTEGER CHECK(typeof(小数位数) NOT IN ('text','blob'))
);

-- Region codes of ID-card numbers; 地区名称 becomes an employee's 籍贯 (text(50)).
CREATE TABLE 身份证号 (
    地区代码 TEXT COLLATE NOCASE CHECK(length(地区代码) <= 6),
    地区名称 TEXT COLLATE NOCASE CHECK(length(地区名称) <= 50),
    邮政编码 TEXT COLLATE NOCASE CHECK(length(邮政编码) <= 10),
    区号 TEXT COLLATE NOCASE CHECK(length(区号) <= 10)
);
CREATE INDEX 身份证号_地区代码 ON 身份证号(地区代码);

-- Row n describes salary slot n; rows 1-30 are earnings.
CREATE TABLE 工资基础资料 (
    ID INTEGER PRIMARY KEY,
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 50),
    类别 TEXT COLLATE NOCASE CHECK(length(类别) <= 20),
    字段名 TEXT COLLATE NOCASE CHECK(length(字段名) <= 10),
    属性 TEXT COLLATE NOCASE CHECK(length(属性) <= 10),
    是否使用 YESNO DEFAULT 0 CHECK(是否使用 IN (0,1)),
    是否打印 YESNO DEFAULT 0 CHECK(是否打印 IN (0,1))
);

-- Slots default to 0: rows are inserted with a name only and formulas add slots up.
CREATE TABLE 工资模板 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 50),
    a01 DOUBLE DEFAULT 0 CHECK(typeof(a01) NOT IN ('text','blob')),
    a02 DOUBLE DEFAULT 0 CHECK(typeof(a02) NOT IN ('text','blob')),
    a03 DOUBLE DEFAULT 0 CHECK(typeof(a03) NOT IN ('text','blob')),
    a04 TEXT COLLATE NOCASE CHECK(length(a04) <= 50),
    a05 DOUBLE DEFAULT 0 CHECK(typeof(a05) NOT IN ('text','blob')),
    a06 DOUBLE DEFAULT 0 CHECK(typeof(a06) NOT IN ('text','blob')),
    a07 DOUBLE DEFAULT 0 CHECK(typeof(a07) NOT IN ('text','blob')),
    a08 DOUBLE DEFAULT 0 CHECK(typeof(a08) NOT IN ('text','blob')),
    a09 DOUBLE DEFAULT 0 CHECK(typeof(a09) NOT IN ('text','blob')),
    a10 DOUBLE DEFAULT 0 CHECK(typeof(a10) NOT IN ('text','blob')),
    a11 DOUBLE DEFAULT 0 CHECK(typeof(a11) NOT IN ('text','blob')),
    a12 DOUBLE DEFAULT 0 CHECK(typeof(a12) NOT IN ('text','blob')),
    a13 DOUBLE DEFAULT 0 CHECK(typeof(a13) NOT IN ('text','blob')),
    a14 DOUBLE DEFAULT 0 CHECK(typeof(a14) NOT IN ('text','blob')),
    a15 DOUBLE DEFAULT 0 CHECK(typeof(a15) NOT IN ('text','blob')),
    a16 DOUBLE DEFAULT 0 CHECK(typeof(a16) NOT IN ('text','blob')),
    a17 DOUBLE DEFAULT 0 CHECK(typeof(a17) NOT IN ('text','blob')),
    a18 DOUBLE DEFAULT 0 CHECK(typeof(a18) NOT IN ('text','blob')),
    a19 DOUBLE DEFAULT 0 CHECK(typeof(a19) NOT IN ('text','blob')),
    a20 DOUBLE DEFAULT 0 CHECK(typeof(a20) NOT IN ('text','blob')),
    a21 DOUBLE DEFAULT 0 CHECK(typeof(a21) NOT IN ('text','blob')),
    a22 DOUBLE DEFAULT 0 CHECK(typeof(a22) NOT IN ('text','blob')),
    a23 DOUBLE DEFAULT 0 CHECK(typeof(a23) NOT IN ('text','blob')),
    a24 DOUBLE DEFAULT 0 CHECK(typeof(a24) NOT IN ('text','blob')),
    a25 DOUBLE DEFAULT 0 CHECK(typeof(a25) NOT IN ('text','blob')),
    a26 DOUBLE DEFAULT 0 CHECK(typeof(a26) NOT IN ('text','blob')),
    a27 DOUBLE DEFAULT 0 CHECK(typeof(a27) NOT IN ('text','blob')),
    a28 DOUBLE DEFAULT 0 CHECK(typeof(a28) NOT IN ('text','blob')),
    a29 DOUBLE DEFAULT 0 CHECK(typeof(a29) NOT IN ('text','blob')),
    a30 REAL DEFAULT 0 CHECK(typeof(a30) NOT IN ('text','blob')),
    a31 DOUBLE DEFAULT 0 CHECK(typeof(a31) NOT IN ('text','blob')),
    a32 DOUBLE DEFAULT 0 CHECK(typeof(a32) NOT IN ('text','blob')),
    a33 DOUBLE DEFAULT 0 CHECK(typeof(a33) NOT IN ('text','blob')),
    a34 DOUBLE DEFAULT 0 CHECK(typeof(a34) NOT IN ('text','blob')),
    a35 DOUBLE DEFAULT 0 CHECK(typeof(a35) NOT IN ('text','blob')),
    a36 DOUBLE DEFAULT 0 CHECK(typeof(a36) NOT IN ('text','blob')),
    a37 DOUBLE DEFAULT 0 CHECK(typeof(a37) NOT IN ('text','blob')),
    a38 DOUBLE DEFAULT 0 CHECK(typeof(a38) NOT IN ('text','blob')),
    a39 DOUBLE DEFAULT 0 CHECK(typeof(a39) NOT IN ('text','blob')),
    a40 DOUBLE DEFAULT 0 CHECK(typeof(a40) NOT IN ('text','blob')),
    a41 REAL DEFAULT 0 CHECK(typeof(a41) NOT IN ('text','blob')),
    a42 DOUBLE DEFAULT 0 CHECK(typeof(a42) NOT IN ('text','blob')),
    a43 DOUBLE DEFAULT 0 CHECK(typeof(a43) NOT IN ('text','blob')),
    a44 DOUBLE DEFAULT 0 CHECK(typeof(a44) NOT IN ('text','blob')),
    a45 DOUBLE DEFAULT 0 CHECK(typeof(a45) NOT IN ('text','blob'))
);

CREATE TABLE 固定工资 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工ID INTEGER CHECK(typeof(员工ID) NOT IN ('text','blob')),
    员工编号 TEXT COLLATE NOCASE CHECK(length(员工编号) <= 50),
    a01 DOUBLE DEFAULT 0 CHECK(typeof(a01) NOT IN ('text','blob')),
    a02 DOUBLE DEFAULT 0 CHECK(typeof(a02) NOT IN ('text','blob')),
    a03 DOUBLE DEFAULT 0 CHECK(typeof(a03) NOT IN ('text','blob')),
    a04 TEXT COLLATE NOCASE CHECK(length(a04) <= 50),
    a05 DOUBLE DEFAULT 0 CHECK(typeof(a05) NOT IN ('text','blob')),
    a06 DOUBLE DEFAULT 0 CHECK(typeof(a06) NOT IN ('text','blob')),
    a07 DOUBLE DEFAULT 0 CHECK(typeof(a07) NOT IN ('text','blob')),
    a08 DOUBLE DEFAULT 0 CHECK(typeof(a08) NOT IN ('text','blob')),
    a09 DOUBLE DEFAULT 0 CHECK(typeof(a09) NOT IN ('text','blob')),
    a10 DOUBLE DEFAULT 0 CHECK(typeof(a10) NOT IN ('text','blob')),
    a11 DOUBLE DEFAULT 0 CHECK(typeof(a11) NOT IN ('text','blob')),
    a12 DOUBLE DEFAULT 0 CHECK(typeof(a12) NOT IN ('text','blob')),
    a13 DOUBLE DEFAULT 0 CHECK(typeof(a13) NOT IN ('text','blob')),
    a14 DOUBLE DEFAULT 0 CHECK(typeof(a14) NOT IN ('text','blob')),
    a15 DOUBLE DEFAULT 0 CHECK(typeof(a15) NOT IN ('text','blob')),
    a16 DOUBLE DEFAULT 0 CHECK(typeof(a16) NOT IN ('text','blob')),
    a17 DOUBLE DEFAULT 0 CHECK(typeof(a17) NOT IN ('text','blob')),
    a18 DOUBLE DEFAULT 0 CHECK(typeof(a18) NOT IN ('text','blob')),
    a19 DOUBLE DEFAULT 0 CHECK(typeof(a19) NOT IN ('text','blob')),
    a20 DOUBLE DEFAULT 0 CHECK(typeof(a20) NOT IN ('text','blob')),
    a21 DOUBLE DEFAULT 0 CHECK(typeof(a21) NOT IN ('text','blob')),
    a22 DOUBLE DEFAULT 0 CHECK(typeof(a22) NOT IN ('text','blob')),
    a23 DOUBLE DEFAULT 0 CHECK(typeof(a23) NOT IN ('text','blob')),
    a24 DOUBLE DEFAULT 0 CHECK(typeof(a24) NOT IN ('text','blob')),
    a25 DOUBLE DEFAULT 0 CHECK(typeof(a25) NOT IN ('text','blob')),
    a26 DOUBLE DEFAULT 0 CHECK(typeof(a26) NOT IN ('text','blob')),
    a27 DOUBLE DEFAULT 0 CHECK(typeof(a27) NOT IN ('text','blob')),
    a28 DOUBLE DEFAULT 0 CHECK(typeof(a28) NOT IN ('text','blob')),
    a29 DOUBLE DEFAULT 0 CHECK(typeof(a29) NOT IN ('text','blob')),
    a30 REAL DEFAULT 0 CHECK(typeof(a30) NOT IN ('text','blob')),
    a31 DOUBLE DEFAULT 0 CHECK(typeof(a31) NOT IN ('text','blob')),
    a32 DOUBLE DEFAULT 0 CHECK(typeof(a32) NOT IN ('text','blob')),
    a33 DOUBLE DEFAULT 0 CHECK(typeof(a33) NOT IN ('text','blob')),
    a34 DOUBLE DEFAULT 0 CHECK(typeof(a34) NOT IN ('text','blob')),
    a35 DOUBLE DEFAULT 0 CHECK(typeof(a35) NOT IN ('text','blob')),
    a36 DOUBLE DEFAULT 0 CHECK(typeof(a36) NOT IN ('text','blob')),
    a37 DOUBLE DEFAULT 0 CHECK(typeof(a37) NOT IN ('text','blob')),
    a38 DOUBLE DEFAULT 0 CHECK(typeof(a38) NOT IN ('text','blob')),
    a39 DOUBLE DEFAULT 0 CHECK(typeof(a39) NOT IN ('text','blob')),
    a40 DOUBLE DEFAULT 0 CHECK(typeof(a40) NOT IN ('text','blob')),
    a41 REAL DEFAULT 0 CHECK(typeof(a41) NOT IN ('text','blob')),
    a42 DOUBLE DEFAULT 0 CHECK(typeof(a42) NOT IN ('text','blob')),
    a43 DOUBLE DEFAULT 0 CHECK(typeof(a43) NOT IN ('text','blob')),
    a44 DOUBLE DEFAULT 0 CHECK(typeof(a44) NOT IN ('text','blob')),
    a45 DOUBLE DEFAULT 0 CHECK(typeof(a45) NOT IN ('text','blob'))
);
CREATE INDEX 固定工资_员工ID ON 固定工资(员工ID);
CREATE INDEX 固定工资_员工编号 ON 固定工资(员工编号);

-- One row per employee and month; slots that generation leaves out stay 0. 部门 is code + '>>' + name,
-- wide enough for a long department name.
CREATE TABLE 员工工资 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    月份 DATETIME CHECK(月份 IS NULL OR 月份 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 50),
    姓名 TEXT COLLATE NOCASE CHECK(length(姓名) <= 50),
    性别 TEXT COLLATE NOCASE CHECK(length(性别) <= 50),
    部门 TEXT COLLATE NOCASE CHECK(length(部门) <= 255),
    职务 TEXT COLLATE NOCASE CHECK(length(职务) <= 50),
    职称 TEXT COLLATE NOCASE CHECK(length(职称) <= 50),
    身份证 TEXT COLLATE NOCASE CHECK(length(身份证) <= 50),
    银行帐号 TEXT COLLATE NOCASE CHECK(length(银行帐号) <= 50),
    员工类别 TEXT COLLATE NOCASE CHECK(length(员工类别) <= 50),
    工资类别 TEXT COLLATE NOCASE CHECK(length(工资类别) <= 50),
    a01 DOUBLE DEFAULT 0 CHECK(typeof(a01) NOT IN ('text','blob')),
    a02 DOUBLE DEFAULT 0 CHECK(typeof(a02) NOT IN ('text','blob')),
    a03 DOUBLE DEFAULT 0 CHECK(typeof(a03) NOT IN ('text','blob')),
    a04 TEXT COLLATE NOCASE CHECK(length(a04) <= 50),
    a05 DOUBLE DEFAULT 0 CHECK(typeof(a05) NOT IN ('text','blob')),
    a06 DOUBLE DEFAULT 0 CHECK(typeof(a06) NOT IN ('text','blob')),
    a07 DOUBLE DEFAULT 0 CHECK(typeof(a07) NOT IN ('text','blob')),
    a08 DOUBLE DEFAULT 0 CHECK(typeof(a08) NOT IN ('text','blob')),
    a09 DOUBLE DEFAULT 0 CHECK(typeof(a09) NOT IN ('text','blob')),
    a10 DOUBLE DEFAULT 0 CHECK(typeof(a10) NOT IN ('text','blob')),
    a11 DOUBLE DEFAULT 0 CHECK(typeof(a11) NOT IN ('text','blob')),
    a12 DOUBLE DEFAULT 0 CHECK(typeof(a12) NOT IN ('text','blob')),
    a13 DOUBLE DEFAULT 0 CHECK(typeof(a13) NOT IN ('text','blob')),
    a14 DOUBLE DEFAULT 0 CHECK(typeof(a14) NOT IN ('text','blob')),
    a15 DOUBLE DEFAULT 0 CHECK(typeof(a15) NOT IN ('text','blob')),
    a16 DOUBLE DEFAULT 0 CHECK(typeof(a16) NOT IN ('text','blob')),
    a17 DOUBLE DEFAULT 0 CHECK(typeof(a17) NOT IN ('text','blob')),
    a18 DOUBLE DEFAULT 0 CHECK(typeof(a18) NOT IN ('text','blob')),
    a19 DOUBLE DEFAULT 0 CHECK(typeof(a19) NOT IN ('text','blob')),
    a20 DOUBLE DEFAULT 0 CHECK(typeof(a20) NOT IN ('text','blob')),
    a21 DOUBLE DEFAULT 0 CHECK(typeof(a21) NOT IN ('text','blob')),
    a22 DOUBLE DEFAULT 0 CHECK(typeof(a22) NOT IN ('text','blob')),
    a23 DOUBLE DEFAULT 0 CHECK(typeof(a23) NOT IN ('text','blob')),
    a24 DOUBLE DEFAULT 0 CHECK(typeof(a24) NOT IN ('text','blob')),
    a25 DOUBLE DEFAULT 0 CHECK(typeof(a25) NOT IN ('text','blob')),
    a26 DOUBLE DEFAULT 0 CHECK(typeof(a26) NOT IN ('text','blob')),
    a27 DOUBLE DEFAULT 0 CHECK(typeof(a27) NOT IN ('text','blob')),
    a28 DOUBLE DEFAULT 0 CHECK(typeof(a28) NOT IN ('text','blob')),
    a29 DOUBLE DEFAULT 0 CHECK(typeof(a29) NOT IN ('text','blob')),
    a30 REAL DEFAULT 0 CHECK(typeof(a30) NOT IN ('text','blob')),
    a31 DOUBLE DEFAULT 0 CHECK(typeof(a31) NOT IN ('text','blob')),
    a32 DOUBLE DEFAULT 0 CHECK(typeof(a32) NOT IN ('text','blob')),
    a33 DOUBLE DEFAULT 0 CHECK(typeof(a33) NOT IN ('text','blob')),
    a34 DOUBLE DEFAULT 0 CHECK(typeof(a34) NOT IN ('text','blob')),
    a35 DOUBLE DEFAULT 0 CHECK(typeof(a35) NOT IN ('text','blob')),
    a36 DOUBLE DEFAULT 0 CHECK(typeof(a36) NOT IN ('text','blob')),
    a37 DOUBLE DEFAULT 0 CHECK(typeof(a37) NOT IN ('text','blob')),
    a38 DOUBLE DEFAULT 0 CHECK(typeof(a38) NOT IN ('text','blob')),
    a39 DOUBLE DEFAULT 0 CHECK(typeof(a39) NOT IN ('text','blob')),
    a40 DOUBLE DEFAULT 0 CHECK(typeof(a40) NOT IN ('text','blob')),
    a41 REAL DEFAULT 0 CHECK(typeof(a41) NOT IN ('text','blob')),
    a42 DOUBLE DEFAULT 0 CHECK(typeof(a42) NOT IN ('text','blob')),
    a43 DOUBLE DEFAULT 0 CHECK(typeof(a43) NOT IN ('text','blob')),
    a44 DOUBLE DEFAULT 0 CHECK(typeof(a44) NOT IN ('text','blob')),
    a45 DOUBLE DEFAULT 0 CHECK(typeof(a45) NOT IN ('text','blob')),
    实发工资 DOUBLE DEFAULT 0 CHECK(typeof(实发工资) NOT IN ('text','blob'))
);
CREATE INDEX 员工工资_月份_编号 ON 员工工资(月份,编号);

CREATE TABLE 项目计算 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    序号 DOUBLE CHECK(typeof(序号) NOT IN ('text','blob')),
    字段名 TEXT COLLATE NOCASE CHECK(length(字段名) <= 50),
    表达式 TEXT COLLATE NOCASE
);

CREATE TABLE 个人所得税 (
    级数 INTEGER CHECK(typeof(级数) NOT IN ('text','blob')),
    下限 DOUBLE CHECK(typeof(下限) NOT IN ('text','blob')),
    上限 DOUBLE CHECK(typeof(上限) NOT IN ('text','blob')),
    税率 DOUBLE CHECK(typeof(税率) NOT IN ('text','blob'))
);

-- Row n describes register column n (a … n).
CREATE TABLE 考勤基础资料 (
    ID INTEGER PRIMARY KEY,
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 50),
    是否使用 YESNO DEFAULT 0 CHECK(是否使用 IN (0,1)),
    是否减 YESNO DEFAULT 0 CHECK(是否减 IN (0,1)),
    是否减一 YESNO DEFAULT 0 CHECK(是否减一 IN (0,1))
);

-- 部门 is code + '>>' + name.
CREATE TABLE 考勤记录 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工ID INTEGER CHECK(typeof(员工ID) NOT IN ('text','blob')),
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 50),
    姓名 TEXT COLLATE NOCASE CHECK(length(姓名) <= 50),
    部门 TEXT COLLATE NOCASE CHECK(length(部门) <= 255),
    员工类别 TEXT COLLATE NOCASE CHECK(length(员工类别) <= 50),
    月份 DATETIME CHECK(月份 IS NULL OR 月份 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    本月天数 INTEGER CHECK(typeof(本月天数) NOT IN ('text','blob')),
    a DOUBLE CHECK(typeof(a) NOT IN ('text','blob')),
    b DOUBLE CHECK(typeof(b) NOT IN ('text','blob')),
    c DOUBLE CHECK(typeof(c) NOT IN ('text','blob')),
    d DOUBLE CHECK(typeof(d) NOT IN ('text','blob')),
    e DOUBLE CHECK(typeof(e) NOT IN ('text','blob')),
    f DOUBLE CHECK(typeof(f) NOT IN ('text','blob')),
    g DOUBLE CHECK(typeof(g) NOT IN ('text','blob')),
    h DOUBLE CHECK(typeof(h) NOT IN ('text','blob')),
    i DOUBLE CHECK(typeof(i) NOT IN ('text','blob')),
    j DOUBLE CHECK(typeof(j) NOT IN ('text','blob')),
    k DOUBLE CHECK(typeof(k) NOT IN ('text','blob')),
    l DOUBLE CHECK(typeof(l) NOT IN ('text','blob')),
    m DOUBLE CHECK(typeof(m) NOT IN ('text','blob')),
    n DOUBLE CHECK(typeof(n) NOT IN ('text','blob')),
    本月结余 DOUBLE CHECK(typeof(本月结余) NOT IN ('text','blob')),
    初始结余 DOUBLE CHECK(typeof(初始结余) NOT IN ('text','blob'))
);
-- One row per employee and month.
CREATE UNIQUE INDEX 考勤记录_月份_员工ID ON 考勤记录(月份,员工ID);

CREATE TABLE 缺勤类别 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 20),
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 20),
    计时单位 TEXT COLLATE NOCASE CHECK(length(计时单位) <= 10),
    是否扣薪 YESNO DEFAULT 0 CHECK(是否扣薪 IN (0,1))
);

CREATE TABLE 缺勤登记 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    员工ID INTEGER CHECK(typeof(员工ID) NOT IN ('text','blob')),
    缺勤类别 TEXT COLLATE NOCASE CHECK(length(缺勤类别) <= 20),
    缺勤时间 DOUBLE CHECK(typeof(缺勤时间) NOT IN ('text','blob')),
    登记时间 DATETIME CHECK(登记时间 IS NULL OR 登记时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    终止时间 DATETIME CHECK(终止时间 IS NULL OR 终止时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    备注 TEXT COLLATE NOCASE CHECK(length(备注) <= 255)
);
CREATE INDEX 缺勤登记_员工ID ON 缺勤登记(员工ID);
-- The monthly summary picks a month's registrations by their first day.
CREATE INDEX 缺勤登记_登记时间 ON 缺勤登记(登记时间);

CREATE TABLE 缺勤历史月 (
    考勤月 DATETIME CHECK(考勤月 IS NULL OR 考勤月 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*')
);

-- Two columns per absence category are added and dropped at run time.
CREATE TABLE 考勤汇总 (
    考勤月 DATETIME CHECK(考勤月 IS NULL OR 考勤月 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    员工ID INTEGER CHECK(typeof(员工ID) NOT IN ('text','blob')),
    当月天数 DOUBLE CHECK(typeof(当月天数) NOT IN ('text','blob')),
    出勤天数 DOUBLE CHECK(typeof(出勤天数) NOT IN ('text','blob'))
);
CREATE INDEX 考勤汇总_考勤月_员工ID ON 考勤汇总(考勤月,员工ID);

CREATE TABLE 备忘录 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    类型 TEXT COLLATE NOCASE CHECK(length(类型) <= 255),
    日期 DATETIME CHECK(日期 IS NULL OR 日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    标题 TEXT COLLATE NOCASE CHECK(length(标题) <= 255),
    是否执行 YESNO DEFAULT 0 CHECK(是否执行 IN (0,1)),
    内容 TEXT COLLATE NOCASE
);

CREATE TABLE 通讯录 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    类别 TEXT COLLATE NOCASE CHECK(length(类别) <= 255),
    姓名 TEXT COLLATE NOCASE CHECK(length(姓名) <= 255),
    性别 TEXT COLLATE NOCASE CHECK(length(性别) <= 255),
    工作电话 TEXT COLLATE NOCASE CHECK(length(工作电话) <= 255),
    家庭电话 TEXT COLLATE NOCASE CHECK(length(家庭电话) <= 255),
    移动电话 TEXT COLLATE NOCASE CHECK(length(移动电话) <= 255),
    电子邮箱 TEXT COLLATE NOCASE CHECK(length(电子邮箱) <= 255),
    工作单位 TEXT COLLATE NOCASE CHECK(length(工作单位) <= 255),
    家庭地址 TEXT COLLATE NOCASE CHECK(length(家庭地址) <= 255),
    邮政编码 TEXT COLLATE NOCASE CHECK(length(邮政编码) <= 255),
    简码 TEXT COLLATE NOCASE CHECK(length(简码) <= 255)
);

CREATE TABLE 会议记录 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 255),
    时间 DATETIME CHECK(时间 IS NULL OR 时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*'),
    地点 TEXT COLLATE NOCASE CHECK(length(地点) <= 255),
    参会人 TEXT COLLATE NOCASE CHECK(length(参会人) <= 255),
    缺会人 TEXT COLLATE NOCASE CHECK(length(缺会人) <= 255),
    主持人 TEXT COLLATE NOCASE CHECK(length(主持人) <= 255),
    记录人 TEXT COLLATE NOCASE CHECK(length(记录人) <= 255),
    抄送 TEXT COLLATE NOCASE CHECK(length(抄送) <= 255),
    报送 TEXT COLLATE NOCASE CHECK(length(报送) <= 255),
    议题 TEXT COLLATE NOCASE CHECK(length(议题) <= 255),
    签署 TEXT COLLATE NOCASE CHECK(length(签署) <= 255),
    内容 TEXT COLLATE NOCASE
);
CREATE INDEX 会议记录_编号 ON 会议记录(编号);

CREATE TABLE 用户管理 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 255),
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 255),
    密码 TEXT COLLATE NOCASE CHECK(length(密码) <= 255),
    权限 TEXT COLLATE NOCASE CHECK(length(权限) <= 255)
);
CREATE UNIQUE INDEX 用户管理_名称 ON 用户管理(名称);

-- Exactly one row, updated without a where clause.
CREATE TABLE 系统设置 (
    单位名称 TEXT COLLATE NOCASE CHECK(length(单位名称) <= 255),
    单位地址 TEXT COLLATE NOCASE CHECK(length(单位地址) <= 255),
    负责人 TEXT COLLATE NOCASE CHECK(length(负责人) <= 255),
    联系电话 TEXT COLLATE NOCASE CHECK(length(联系电话) <= 255),
    是否自动压缩 YESNO DEFAULT 0 CHECK(是否自动压缩 IN (0,1)),
    是否自动备份 YESNO DEFAULT 0 CHECK(是否自动备份 IN (0,1)),
    默认备份路径 TEXT COLLATE NOCASE CHECK(length(默认备份路径) <= 255)
);

-- 内容 may quote file paths, so it has no limit.
CREATE TABLE 程序日志 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    日期 TEXT COLLATE NOCASE CHECK(length(日期) <= 255),
    内容 TEXT COLLATE NOCASE,
    操作员 TEXT COLLATE NOCASE CHECK(length(操作员) <= 255)
);

-- Saved custom queries, one row per condition line.
CREATE TABLE 查询条件 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    名称 TEXT COLLATE NOCASE CHECK(length(名称) <= 255),
    字段 TEXT COLLATE NOCASE CHECK(length(字段) <= 255),
    比较符 TEXT COLLATE NOCASE CHECK(length(比较符) <= 255),
    值 TEXT COLLATE NOCASE CHECK(length(值) <= 255),
    连接符 TEXT COLLATE NOCASE CHECK(length(连接符) <= 255),
    日期 TEXT COLLATE NOCASE CHECK(length(日期) <= 255)
);
CREATE INDEX 查询条件_名称 ON 查询条件(名称);
