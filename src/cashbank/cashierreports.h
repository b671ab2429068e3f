#pragma once
#include "cashbank/cashier.h"

// "帐户流水表": one account's running balance over the period.
class Tbb_zhanghuliushuibiao_w : public cashbank::PeriodScreen {
    Q_OBJECT
public:
    Tbb_zhanghuliushuibiao_w();
    void query() override;   // "查询(&F)"
    void print() override;
    void startAfresh() override;

private:
    QString table_;  // the running-balance table the query filled: the grid and the print read it
};

// "帐户明细表": one account's journal rows over the period.
class Tbb_zhanghumingxibiao_w : public cashbank::PeriodScreen {
    Q_OBJECT
public:
    Tbb_zhanghumingxibiao_w();
    void query() override;
    void print() override;
    void titleClick(const QString& field);  // the order of the next print
    QString printSort() const { return sort_; }

private:
    QString where_;
    db::Params params_;
    QString sort_ = QStringLiteral("fsdate");
};

// "帐户汇总表": the journal's debit and credit totals per account over the period.
class Tbb_zhanghuhuizongbiao_w : public cashbank::PeriodScreen {
    Q_OBJECT
public:
    Tbb_zhanghuhuizongbiao_w();
    void query() override;
    void print() override;
};

// "资金日报表": the journal's rows under its filters, to print.
class Tbb_jxccnRiji_w : public ui::Form {
    Q_OBJECT
public:
    Tbb_jxccnRiji_w();
    void FormShow() override;
    void find();
    void Button4Click();  // "打印(&P)"

    cashbank::JournalFilter* filter;
    ui::DataGrid* DBGrid1;
    QPushButton* Button4;
    QPushButton* Button7;
    QPushButton* Button5;

private:
    journal::Query last_;
    report::Heading heading_;  // the period of last_
};

extern Tbb_zhanghuliushuibiao_w* bb_zhanghuliushuibiao_w;
extern Tbb_zhanghumingxibiao_w* bb_zhanghumingxibiao_w;
extern Tbb_zhanghuhuizongbiao_w* bb_zhanghuhuizongbiao_w;
extern Tbb_jxccnRiji_w* bb_jxccnRiji_w;
