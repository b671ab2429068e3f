#pragma once
#include "masterdata/excelimport.h"
#include "ui/form.h"

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
namespace ui { class DataGrid; }

namespace masterdata {

class ImportMappingDialog;

// The import window of one kind: the target table's rows beside the loaded worksheet, the
// load of a workbook, and the way to the mapping dialog that runs the import.
class ImportWindow : public ui::Form {
    Q_OBJECT
public:
    explicit ImportWindow(const ImportKind& kind);

    void FormShow() override;
    void Button1Click();  // "导入Excel文件(&L)"
    void Button2Click();  // "设置源表与Excel表对应关系"
    void Button3Click();  // "确定(&O)"
    // Copies the workbook's "Sheet1" and shows it; a failure throws and keeps the previous copy.
    void loadWorkbook(const QString& path);
    void openList();      // the target table's rows

    const ImportKind& kind() const { return kind_; }
    bool loaded() const { return loaded_; }

    QLabel* Label1;  // the note
    QLabel* Label2;  // heading of the target table's rows
    QLabel* Label3;  // heading of the worksheet's rows
    QLabel* Label4;  // "记录数:" of the rows
    QLabel* Label5;  // "记录数:" of the worksheet
    ui::DataGrid* DBGrid1;
    ui::DataGrid* DBGrid2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

private:
    ImportMappingDialog* dialog() const;
    const ImportKind& kind_;
    bool loaded_ = false;
};

// The mapping dialog: which worksheet column fills which target column, and the import itself.
class ImportMappingDialog : public ui::Form {
    Q_OBJECT
public:
    explicit ImportMappingDialog(const ImportKind& kind);

    void FormShow() override;
    void Button1Click();  // "导入Excel文件到源表(&L)": the popup menu
    void runImport(ImportMode mode);

    const ImportKind& kind() const { return kind_; }

    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* Button2;           // "取消(&C)"
    QPushButton* Button3 = nullptr; // goods: "设置库存期初日期"
    QMenu* PopupMenu1;              // "直接新增", "删除后新增"
    QAction* N1;
    QAction* N2;
    QMenu* PickList;                // the worksheet's column names for the current target

private:
    ImportWindow* window() const;
    const ImportKind& kind_;
};

template <const ImportKind& Kind>
class ImportWindowOf : public ImportWindow {
public:
    ImportWindowOf() : ImportWindow(Kind) {}
};

template <const ImportKind& Kind>
class ImportMappingDialogOf : public ImportMappingDialog {
public:
    ImportMappingDialogOf() : ImportMappingDialog(Kind) {}
};

}  // namespace masterdata

// The opening date of the stock that comes with imported goods.
class Tloaddata_ycl_Excel_dateset_w : public ui::Form {
    Q_OBJECT
public:
    Tloaddata_ycl_Excel_dateset_w();

    QDateEdit* DateTimePicker1;
    QPushButton* Button1;
    QPushButton* Button2;
};

using Tloaddata_gys_w = masterdata::ImportWindowOf<masterdata::importkinds::gys>;
using Tloaddata_kh_w = masterdata::ImportWindowOf<masterdata::importkinds::kh>;
using Tloaddata_ycl_w = masterdata::ImportWindowOf<masterdata::importkinds::ycl>;
using Tloaddata_gys_Excel_w = masterdata::ImportMappingDialogOf<masterdata::importkinds::gys>;
using Tloaddata_kh_Excel_w = masterdata::ImportMappingDialogOf<masterdata::importkinds::kh>;
using Tloaddata_ycl_Excel_w = masterdata::ImportMappingDialogOf<masterdata::importkinds::ycl>;

extern Tloaddata_gys_w* loaddata_gys_w;
extern Tloaddata_kh_w* loaddata_kh_w;
extern Tloaddata_ycl_w* loaddata_ycl_w;
extern Tloaddata_gys_Excel_w* loaddata_gys_Excel_w;
extern Tloaddata_kh_Excel_w* loaddata_kh_Excel_w;
extern Tloaddata_ycl_Excel_w* loaddata_ycl_Excel_w;
extern Tloaddata_ycl_Excel_dateset_w* loaddata_ycl_Excel_dateset_w;
