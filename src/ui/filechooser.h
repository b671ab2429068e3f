#pragma once
#include "ui/form.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace ui {

// Path rules of the folder-and-file dialogs. A folder path counts as chosen when it holds a
// separator; the file system root "/" plays the drive root ("C:\"), which is written without
// a second separator.
bool isFolderPath(const QString& folder);
QString folderWithSeparator(const QString& folder);                 // "/" stays "/"; "/a" gives "/a/"
QString joinFolderFile(const QString& folder, const QString& name); // "/" + "a.jpg"; "/pics" + "/" + "a.jpg"
// The name with `extension` appended unless its upper-cased form already contains the
// upper-cased extension ("a" → "a.xls"; "b.XLS", "c.xlsx" stay).
QString withExtension(const QString& name, const QString& extension);

// The model of a folder tree: the file system's folders (no files), read-only, with icons and
// type names told by what an entry is, never by what a file holds. Every folder tree uses it.
QFileSystemModel* folderModel(QObject* parent);

// A dialog with a folder tree (ShellTreeView1, folders only), the list of the chosen folder's
// files with the listed suffixes (ShellListView1, exact and case-sensitive), the field Edit1
// with its label "文件名:", an action button (Button1) and "关闭(&C)" (Button2).
class FileChooserForm : public Form {
    Q_OBJECT
public:
    FileChooserForm(const QString& name, const QString& caption, const QStringList& suffixes,
                    const QString& actionText);

    QTreeView* ShellTreeView1;
    QListWidget* ShellListView1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

    // The folder chosen in the tree; empty before the first choice.
    const QString& folder() const { return folder_; }
    // What a click on a folder of the tree does (also for tests and callers).
    void chooseFolder(const QString& path);
    // What a click in the file list does; an empty name is a click beside the files.
    void clickFile(const QString& name);
    QStringList listedFiles() const;

protected:
    virtual void folderChosen() {}
    virtual void fileClicked(const QString& name) = 0;
    virtual void listDoubleClicked() {}

private:
    void listFiles();
    QFileSystemModel* folders_;
    QStringList suffixes_;
    QString folder_;
};

}  // namespace ui

namespace ui {

// The file pickers (caption "打开文件..."): a click on a listed file puts its full path into
// Edit1; "打开(&O)" and a double-click on the list close the picker when Edit1 holds a path;
// "关闭(&C)" closes it leaving Edit1 as it is, so a file clicked before counts as chosen.
// The caller reads the trimmed Edit1 after the picker closed: empty means nothing was chosen.
class FilePickerForm : public FileChooserForm {
    Q_OBJECT
public:
    FilePickerForm(const QString& name, const QStringList& suffixes, const QString& extension);

    void FormShow() override;
    void open();  // "打开(&O)"

protected:
    void fileClicked(const QString& name) override;
    void listDoubleClicked() override { open(); }

private:
    QString extension_;
};

// Shows a picker modally and returns the chosen path ("" when none).
QString pickFile(FilePickerForm& picker);

}  // namespace ui
