#pragma once
#include "ui/form.h"

class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTreeView;

// Backup and restore of the database file: a folder tree, the ".mdb" files of the chosen
// folder, and the buttons "备份(&B)", "恢复(&R)" and "关闭(&C)". The main window's command
// "压缩与修复数据库" (compactDatabase) lives here too.
class Tbfyhfsjk_w : public ui::Form {
    Q_OBJECT
public:
    Tbfyhfsjk_w();

    void FormShow() override;
    void Button1Click();  // "备份(&B)"
    void Button2Click();  // "恢复(&R)"

    // The folder the user selected in the tree (empty while none is selected); choosing one
    // selects it in the tree and lists its ".mdb" files.
    QString folderPath() const { return folder_; }
    void setFolder(const QString& path);
    void refreshFiles();

    // "压缩与修复数据库".
    static void compactDatabase();

    QTreeView* ShellTreeView1;
    QListWidget* FileListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

private:
    QFileSystemModel* folders_;
    QString folder_;
    bool settingFolder_ = false;  // the tree's selection follows setFolder, not the other way
};

extern Tbfyhfsjk_w* bfyhfsjk_w;
