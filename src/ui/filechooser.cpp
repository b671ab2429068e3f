/*
 * Path helpers, a folder-only file system model and the file chooser dialogs. In FileChooserForm a
 * click on a folder in the tree goes through chooseFolder, which records folder_, selects the
 * folder, refills the file list by suffix and then calls the folderChosen hook. A click on a file
 * goes through clickFile to the fileClicked hook, and a double-click goes to listDoubleClicked;
 * each handler runs inside guarded. FilePickerForm puts the chosen path into Edit1 and accepts on
 * open, and pickFile shows it modally and reads Edit1 back.
 */
#include "ui/filechooser.h"

#include <QAbstractFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>

#include "base/messages.h"
#include "ui/widgets.h"

namespace ui {

// An empty folder, the state before any choice, holds no '/' and so counts as not chosen.
bool isFolderPath(const QString& folder) { return folder.contains('/'); }

QString folderWithSeparator(const QString& folder)
{
    // Only the root is compared trimmed: " / " gives "/", while "/a" gives "/a/".
    return folder.trimmed() == QLatin1String("/") ? folder.trimmed() : folder + '/';
}

QString joinFolderFile(const QString& folder, const QString& name)
{
    return folder.trimmed() == QLatin1String("/") ? QStringLiteral("/") + name : folder + '/' + name;
}

QString withExtension(const QString& name, const QString& extension)
{
    // This is a substring search anywhere in the name, so "a.xls.bak" with ".xls" also stays as it
    // is.
    return name.toUpper().contains(extension.toUpper()) ? name : name + extension;
}

namespace {

// Reading a file to tell its type can wait for ever (a pipe or an event counter under
// /proc/self/fd) and hang the program.
class PlainIcons : public QAbstractFileIconProvider {
public:
    // Overriding icon(QFileInfo) would hide this overload by name, so it is declared again and
    // passes straight to the base.
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("文件夹") : QStringLiteral("文件");
    }
};

}  // namespace

QFileSystemModel* folderModel(QObject* parent)
{
    auto* model = new QFileSystemModel(parent);
    model->setIconProvider(new PlainIcons);  // the model's for good: it is never given back
    model->setOptions(QFileSystemModel::DontUseCustomDirectoryIcons);
    // AllDirs without Files keeps files out of the tree; drives are listed, and "." and ".." are
    // not.
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setReadOnly(true);
    return model;
}

FileChooserForm::FileChooserForm(const QString& name, const QString& caption, const QStringList& suffixes,
                                 const QString& actionText)
    : Form(name, caption), suffixes_(suffixes)
{
    resize(560, 400);
    folders_ = folderModel(this);
    folders_->setRootPath(QStringLiteral("/"));
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(folders_);
    // Every column after the name is hidden, so the tree shows folder names only.
    for (int c = 1; c < folders_->columnCount(); ++c)
        ShellTreeView1->hideColumn(c);
    ShellTreeView1->header()->hide();
    // Open the way down to the home folder; nothing is chosen until the user clicks.
    for (QString p = QDir::homePath(); !p.isEmpty(); p = p == QLatin1String("/") ? QString() : QFileInfo(p).path())
        ShellTreeView1->expand(folders_->index(p));
    ShellListView1 = new QListWidget(this);
    ShellListView1->setObjectName(QStringLiteral("ShellListView1"));
    Label1 = label(QStringLiteral("文件名:"), this, QStringLiteral("Label1"));
    Edit1 = lineEdit(QStringLiteral("Edit1"), this);
    Button1 = button(actionText, QStringLiteral("Button1"), this);
    Button2 = button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ShellTreeView1, 0, 0, 1, 2);
    grid->addWidget(ShellListView1, 0, 2, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1, 1, 2);
    grid->addWidget(Button1, 1, 3);
    grid->addWidget(Button2, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(ShellTreeView1, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { guarded([&] { chooseFolder(folders_->filePath(i)); }); });
    connect(ShellListView1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { guarded([&] { clickFile(item ? item->text() : QString()); }); });
    connect(ShellListView1, &QListWidget::itemDoubleClicked, this, [this] { guarded([&] { listDoubleClicked(); }); });
    onClick(Button2, [this] { close(); });
}

void FileChooserForm::chooseFolder(const QString& path)
{
    folder_ = path;
    // A path the model does not know gives an invalid index; the tree selection then stays, but
    // the folder is still recorded and listed.
    const QModelIndex i = folders_->index(path);
    if (i.isValid())
        ShellTreeView1->setCurrentIndex(i);
    // The list is refilled before folderChosen, so the hook sees the new folder's files.
    listFiles();
    folderChosen();
}

void FileChooserForm::clickFile(const QString& name)
{
    const QList<QListWidgetItem*> items = ShellListView1->findItems(name, Qt::MatchExactly);
    // An empty or unlisted name leaves the selection as it is, but it still reaches fileClicked.
    if (!name.isEmpty() && !items.isEmpty())
        ShellListView1->setCurrentItem(items.first());
    fileClicked(name);
}

QStringList FileChooserForm::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < ShellListView1->count(); ++i)
        names << ShellListView1->item(i)->text();
    return names;
}

void FileChooserForm::listFiles()
{
    ShellListView1->clear();
    if (folder_.isEmpty())
        return;
    // Files only, with no folders, sorted by name ignoring case.
    const QStringList all = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : all)
        for (const QString& s : suffixes_)
            if (f.endsWith(s, Qt::CaseSensitive)) {
                ShellListView1->addItem(f);
                // The break keeps a file that matches two suffixes from being listed twice.
                break;
            }
}

}  // namespace ui

namespace ui {

FilePickerForm::FilePickerForm(const QString& name, const QStringList& suffixes, const QString& extension)
    : FileChooserForm(name, QStringLiteral("打开文件..."), suffixes, QStringLiteral("打开(&O)")), extension_(extension)
{
    // Edit1 is read-only, so its path comes only from clicks in the list.
    Edit1->setReadOnly(true);
    onClick(Button1, [this] { open(); });
}

// Edit1 is cleared on each show, so a path picked on an earlier showing is not returned again.
void FilePickerForm::FormShow() { Edit1->clear(); }

void FilePickerForm::open()
{
    // Text of only spaces counts as nothing chosen, and the picker stays open.
    if (!Edit1->text().trimmed().isEmpty())
        accept();
}

void FilePickerForm::fileClicked(const QString& name)
{
    // Before a folder is chosen the click is refused with a message, and Edit1 keeps its text.
    if (!isFolderPath(folder())) {
        messages().error(QStringLiteral("请选择备份路径。"));
        return;
    }
    // An empty name clears Edit1. Folder "/data", name "a" and extension ".xls" give
    // "/data/a.xls".
    Edit1->setText(name.isEmpty() ? QString() : joinFolderFile(folder(), withExtension(name, extension_)));
}

QString pickFile(FilePickerForm& picker)
{
    showModal(picker);
    // Edit1 is read whether the picker was accepted or closed, so a file clicked before "关闭(&C)"
    // is still returned.
    return picker.Edit1->text().trimmed();
}

}  // namespace ui
