// The modal dialog through which the user chooses the model directory and one
// aircraft model in it. Each time the chosen directory changes it makes that
// directory the process's current directory and starts the engine afresh on
// it, then lists the models the engine found.
#pragma once

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QDialog>
#include <QString>

#include "shell/front_end.h"

class QComboBox;
class QLabel;
class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace talvera {

class mdiTalvera;

// The status-bar hints of the dialog.
inline constexpr const char* kSelectAircraftHint = "Select Aircraft To Test and Click Open Button.";
inline constexpr const char* kSelectDirectoryHint =
    "Select Drive/Directory Where Aircraft Files Are Located.";
inline constexpr const char* kNoAircraftHint =
    "No Aircraft In This Folder. Select Drive/Directory Where Aircraft Files Are Located.";

// The captions over the folder tree and the model list.
inline constexpr const char* kDirectoryCaption = "Model &Folder";
inline constexpr const char* kAircraftCaption = "&Aircraft Models";
// The model list's caption when the folder holds no model.
inline constexpr const char* kNoAircraftCaption = "&Aircraft Models: none in this folder";

class frmAcOpen : public QDialog {
    Q_OBJECT
  public:
    frmAcOpen(FrontEnd& front_end, mdiTalvera& main_window);
    ~frmAcOpen() override;

    // Shows the dialog modally; the first showing loads it.
    void showModal();
    bool loaded() const { return loaded_; }

    void MakelstAircraft();
    void GetSelect();

    // The directory list's path and the drive list's drive (a volume's root).
    QString directoryPath() const { return path_; }
    void setDirectoryPath(const QString& path);
    QString drive() const;
    void setDrive(const QString& root);

    // The Open and Cancel commands.
    void cmdAcOpen_Click();
    void cmdAcCancel_Click();

    short ModelCount = 0;
    QString ListedDir;

    QLabel* lblDirectory = nullptr;
    QLabel* lblAircraft = nullptr;
    QTreeView* lstDirectory = nullptr;
    QComboBox* lstDrive1 = nullptr;
    QListWidget* lstAircraft = nullptr;
    QPushButton* cmdAcOpen = nullptr;
    QPushButton* cmdAcCancel = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    bool Form_KeyDown(int key);
    void directoryChanged();
    // Selects the directory list's path in the tree and scrolls it into view.
    void showCurrentFolder(QAbstractItemView::ScrollHint hint);
    // Brings the current folder back to the middle of the tree after the
    // folder model has moved it, while the user has not taken the tree over.
    void followCurrentFolder();
    void driveChanged();
    void addSorted(const QString& name, short model_id);
    void setPanel(const QString& text);
    void setBusy(bool busy);

    // Icons and type names that need no look-up of file types.
    class PlainIcons : public QAbstractFileIconProvider {
      public:
        QIcon icon(IconType type) const override;
        QIcon icon(const QFileInfo& info) const override;
        QString type(const QFileInfo& info) const override;
    };

    FrontEnd& fe_;
    TypeDef& s_;
    mdiTalvera& mdi_;
    PlainIcons plainIcons_;
    QFileSystemModel* folders_ = nullptr;
    QString path_;
    bool loaded_ = false;
    bool following_ = false;
    bool followQueued_ = false;
    bool busy_ = false;
};

}  // namespace talvera
