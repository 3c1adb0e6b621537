/*
 * Lets the user pick a folder and one aircraft model in it, and leaves the choice in the shared
 * state. The tree, the drive list and the first loading all lead to setDirectoryPath, which
 * selects the folder in the tree and goes on to directoryChanged; a folder other than the last one
 * listed restarts the engine there and rebuilds the model list. ModelCount then steers the
 * captions, the hints and whether Open may proceed. Open copies the selected line to the shared
 * state and hides the dialog, which ends exec, so the caller clears AcftSelected before showing it
 * and reads it afterwards.
 */
#include "shell/aircraft_selection_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <system_error>

#include <textconv/text_conversions.h>

#include "calculation/cell_editors.h"
#include "calculation/font_twips.h"
#include "shell/main_window.h"

namespace talvera {

namespace {

// The text naming the current directory that the engine is initialised on;
// the engine appends file names to it.
constexpr const char* kCurrentDirectoryText = "./";

// Leaves the root "/" as it is and turns "/data" into "/data/", so no path gets a double separator
// at its end.
QString WithSeparator(const QString& path) {
    return path.endsWith('/') ? path : path + '/';
}

// The root of the volume that holds path.
QString VolumeRoot(const QString& path) { return QStorageInfo(path).rootPath(); }

}  // namespace

QIcon frmAcOpen::PlainIcons::icon(IconType) const { return {}; }
QIcon frmAcOpen::PlainIcons::icon(const QFileInfo&) const { return {}; }
QString frmAcOpen::PlainIcons::type(const QFileInfo&) const { return QStringLiteral("Folder"); }

namespace {

}  // namespace

frmAcOpen::frmAcOpen(FrontEnd& front_end, mdiTalvera& main_window)
    : QDialog(&main_window), fe_(front_end), s_(front_end.state), mdi_(main_window) {
    setObjectName("frmAcOpen");
    setWindowTitle("Open Aircraft");

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Folder names only: no file types are looked up for icons.
    folders_->setIconProvider(&plainIcons_);
    folders_->setRootPath("/");
    lstDirectory = new QTreeView(this);
    lstDirectory->setModel(folders_);
    // Column 0 holds the folder name; the rest, such as size and date, are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) lstDirectory->hideColumn(c);
    lstDirectory->setHeaderHidden(true);
    lstDrive1 = new QComboBox(this);
    QStringList roots;
    // The entries must be the same rootPath texts that VolumeRoot returns, because findText looks
    // the drive up by its text. Where nothing matches it gives -1, which leaves no drive selected.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) roots << volume.rootPath();
    roots.sort();
    roots.removeDuplicates();
    lstDrive1->addItems(roots);
    lstAircraft = new QListWidget(this);
    cmdAcOpen = new QPushButton("&Open", this);
    cmdAcOpen->setToolTip("Open Selected Aircraft");
    cmdAcOpen->setAutoDefault(false);
    cmdAcCancel = new QPushButton("&Cancel", this);
    cmdAcCancel->setToolTip("Cancel Opening Aircraft File");
    cmdAcCancel->setAutoDefault(false);

    lblDirectory = new QLabel(kDirectoryCaption, this);
    lblDirectory->setBuddy(lstDirectory);
    lblAircraft = new QLabel(kAircraftCaption, this);
    lblAircraft->setBuddy(lstAircraft);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblDirectory, 0, 0);
    layout->addWidget(lblAircraft, 0, 1, 1, 2);
    layout->addWidget(lstDirectory, 1, 0);
    layout->addWidget(lstDrive1, 2, 0);
    layout->addWidget(lstAircraft, 1, 1, 1, 2);
    layout->addWidget(cmdAcOpen, 2, 1);
    layout->addWidget(cmdAcCancel, 2, 2);
    setTabOrder(lstDirectory, lstDrive1);
    setTabOrder(lstDrive1, lstAircraft);
    setTabOrder(lstAircraft, cmdAcOpen);
    setTabOrder(cmdAcOpen, cmdAcCancel);
    resize(FontTwips(font()).size({8400, 5400}));

    // The folder model reads and sorts folders as they arrive, moving the
    // current folder; the tree follows it until the user takes the tree over.
    for (auto changed : {&QFileSystemModel::rowsInserted, &QFileSystemModel::rowsRemoved})
        connect(folders_, changed, this, [this] { followCurrentFolder(); });
    connect(folders_, &QFileSystemModel::layoutChanged, this, [this] { followCurrentFolder(); });
    // This signal comes from the user's scrolling and not from scrollTo, so the dialog's own
    // scrolling does not end the following.
    connect(lstDirectory->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { following_ = false; });
    // A scroll area gets its mouse and wheel events on the viewport, so a filter on the tree alone
    // would miss them.
    lstDirectory->viewport()->installEventFilter(this);
    // Moving through the tree with the arrow keys does not choose a folder; a click does, or key
    // 13 in Form_KeyDown.
    connect(lstDirectory, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        setDirectoryPath(folders_->filePath(index));
    });
    connect(lstDrive1, &QComboBox::activated, this, [this] { driveChanged(); });
    connect(lstAircraft, &QListWidget::itemDoubleClicked, this, [this] { cmdAcOpen_Click(); });
    connect(cmdAcOpen, &QPushButton::clicked, this, [this] { cmdAcOpen_Click(); });
    connect(cmdAcCancel, &QPushButton::clicked, this, [this] { cmdAcCancel_Click(); });
    for (QWidget* control : {static_cast<QWidget*>(lstDirectory), static_cast<QWidget*>(lstDrive1),
                             static_cast<QWidget*>(lstAircraft)})
        control->installEventFilter(this);
    InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
}

// The folder model goes before the icon provider it uses.
frmAcOpen::~frmAcOpen() { delete folders_; }

void frmAcOpen::setPanel(const QString& text) { mdi_.statusPanel(1)->setText(text); }

// Qt stacks override cursors, so the test against busy_ keeps one push matched by one restore.
// Calls do not nest: the first setBusy(false) ends the busy state, however many times it was set.
// processEvents lets the cursor appear, but may also run other pending handlers before the caller
// goes on.
void frmAcOpen::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void frmAcOpen::showCurrentFolder(QAbstractItemView::ScrollHint hint) {
    const QModelIndex index = folders_->index(path_);
    // A path the folder model does not know leaves the tree's selection alone.
    if (!index.isValid()) return;
    lstDirectory->setCurrentIndex(index);
    lstDirectory->scrollTo(index, hint);
}

void frmAcOpen::followCurrentFolder() {
    if (!following_ || followQueued_) return;
    // Once for a burst of changes, after the tree has laid them out.
    followQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that changes arriving from here on can queue another pass.
        followQueued_ = false;
        if (following_ && isVisible()) showCurrentFolder(QAbstractItemView::PositionAtCenter);
    });
}

// Each showing starts to follow afresh, even if the user took the tree over the last time.
void frmAcOpen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a shown tree knows its height, which the scroll needs.
    following_ = true;
    showCurrentFolder(QAbstractItemView::PositionAtCenter);
}

// Loading comes before exec, so the path and the model list are ready when showEvent scrolls to
// the folder.
void frmAcOpen::showModal() {
    if (!loaded_) Form_Load();
    exec();
}

void frmAcOpen::Form_Load() {
    loaded_ = true;
    setBusy(true);
    // Eighty blanks cannot equal a listed path, which ends in a separator, so the first
    // directoryChanged is sure to build the list.
    ListedDir = QString(80, ' ');
    QString directory = QString::fromLocal8Bit(s_.AcftDir);
    // A saved directory that no longer exists cannot be shown; the lists
    // start at the current directory instead.
    if (!directory.isEmpty() && !QFileInfo(directory).isDir()) directory.clear();
    const QString start = directory.isEmpty() ? QDir::currentPath() : directory;
    lstDrive1->setCurrentIndex(lstDrive1->findText(VolumeRoot(start)));
    if (!directory.isEmpty()) {
        setDirectoryPath(directory);
    } else {
        // With no usable saved directory, the path starts at the root of the selected drive.
        setDirectoryPath(drive());
        s_.AcftDir = path_.toLocal8Bit().toStdString();
    }
    MakelstAircraft();
    setBusy(false);
}

QString frmAcOpen::drive() const { return lstDrive1->currentText(); }

// Setting the index in code does not emit activated, so the change has to be carried out by an
// explicit call.
void frmAcOpen::setDrive(const QString& root) {
    lstDrive1->setCurrentIndex(lstDrive1->findText(root));
    driveChanged();
}

void frmAcOpen::driveChanged() {
    const QString root = drive();
    if (!QStorageInfo(root).isReady() || !QFileInfo(root).isReadable()) {
        fe_.messages.show({"Drive Not Valid!", "ERROR!", MessageIcon::Critical, MessageButtons::Ok});
        // Goes back to the volume of the path still in force, and then to its root: with
        // /data/models on a volume mounted at /data, the folder becomes /data.
        lstDrive1->setCurrentIndex(lstDrive1->findText(VolumeRoot(path_)));
        QApplication::processEvents();
        setDirectoryPath(VolumeRoot(path_));
        return;
    }
    setDirectoryPath(root);
    QApplication::processEvents();
}

void frmAcOpen::setDirectoryPath(const QString& path) {
    // Cleaning gives one spelling per path, "/data//models/" becoming "/data/models", so that
    // directoryChanged can compare texts.
    path_ = QDir::cleanPath(path);
    showCurrentFolder(QAbstractItemView::EnsureVisible);
    directoryChanged();
}

void frmAcOpen::directoryChanged() {
    setBusy(true);
    const QString listed = WithSeparator(path_);
    // Stored in the local 8-bit encoding, which Form_Load uses to read it back. It is updated even
    // when the list stays as it is.
    s_.AcftDir = path_.toLocal8Bit().toStdString();
    // Choosing the listed folder again neither restarts the engine nor loses the selected line.
    if (listed != ListedDir) {
        MakelstAircraft();
        ListedDir = listed;
    }
    setBusy(false);
}

// Inserts by name without regard to case, and after equal names: "Beta" put into alpha, beta,
// gamma lands at row 2. The row then says nothing about the engine's index, so the line carries
// its model id as data.
void frmAcOpen::addSorted(const QString& name, short model_id) {
    int at = 0;
    while (at < lstAircraft->count() &&
           QString::compare(lstAircraft->item(at)->text(), name, Qt::CaseInsensitive) <= 0)
        ++at;
    auto* line = new QListWidgetItem(name);
    line->setData(Qt::UserRole, model_id);
    lstAircraft->insertItem(at, line);
}

void frmAcOpen::MakelstAircraft() {
    // When called from directoryChanged the busy state belongs to the caller, and the end of this
    // method must leave it on.
    const bool was_busy = busy_;
    setBusy(true);
    lstAircraft->clear();
    // Reset before the engine starts, so a failed start leaves 0, which the tests elsewhere in the
    // dialog take as no aircraft.
    ModelCount = 0;
    const QString directory = WithSeparator(path_);
    std::error_code moved;
    // Must come before init, since the engine is started on "./" and would otherwise read the
    // former folder. A failure lands in the error code instead of being thrown.
    std::filesystem::current_path(directory.toLocal8Bit().toStdString(), moved);
    // The session on the former folder ends before a new one starts.
    if (fe_.engine.is_initialized() != 0) fe_.engine.kill();
    // A directory that cannot be made current is not the one the engine
    // would read: nothing is listed.
    const short status = moved ? short(-105) : fe_.engine.init(kCurrentDirectoryText);
    if (status == 0) {
        ModelCount = fe_.engine.get_number_of_models();
        if (ModelCount > 0) {
            for (short i = 0; i < ModelCount; ++i) {
                // The shared state serves as working space here: after three models it holds the
                // third one's id and texts, until GetSelect puts in the chosen id and name.
                s_.ModelId = fe_.engine.get_nth_model_id(i);
                fe_.engine.get_model_info(s_.ModelId, s_.AcftName, s_.AcftTechOrder,
                                          s_.AcftChangeNote);
                addSorted(QString::fromLatin1(FixedField(s_.AcftName, kNameChars)), s_.ModelId);
            }
            // A first line is selected at once, so Open has something to take without a click.
            lstAircraft->setCurrentRow(0);
            setPanel(kSelectAircraftHint);
        }
    }
    // An empty list says why it is empty, in the dialog and in the status bar.
    lblAircraft->setText(ModelCount > 0 ? kAircraftCaption : kNoAircraftCaption);
    if (ModelCount <= 0) setPanel(kNoAircraftHint);
    WidenToItems(*lstAircraft);
    resize(size().expandedTo(minimumSizeHint()));
    if (!was_busy) setBusy(false);
}

// Turns the selected line into the shared name and id. With no models or no current line it
// returns before setting AcftSelected, and the caller then sees that nothing was chosen.
void frmAcOpen::GetSelect() {
    setPanel("");
    if (ModelCount <= 0) return;
    QListWidgetItem* line = lstAircraft->currentItem();
    if (line == nullptr) return;
    s_.AcftName = FixedField(line->text().toLatin1().toStdString(), kNameChars);
    s_.ModelId = static_cast<short>(line->data(Qt::UserRole).toInt());
    s_.AcftSelected = kTrue;
}

void frmAcOpen::cmdAcOpen_Click() {
    if (ModelCount <= 0) {
        // Nothing to open: the dialog stays, so that another folder can be
        // chosen, and says so rather than closing with nothing opened.
        fe_.messages.show({"No aircraft models were found in " + path_.toLatin1().toStdString() +
                               ". Choose the folder where the aircraft files are located.",
                           "Open Aircraft", MessageIcon::Exclamation, MessageButtons::Ok});
        setPanel(kNoAircraftHint);
        return;
    }
    GetSelect();
    fe_.topic(0);
    // Hiding ends exec but keeps the dialog loaded, so its folder and list are still there at the
    // next showing.
    hide();
}

void frmAcOpen::cmdAcCancel_Click() {
    fe_.topic(0);
    setPanel("");
    hide();
}

// Key 13 acts on the control with the focus: the list or Open opens the aircraft, the tree enters
// its current folder, the drive list changes the drive. It counts as handled even when none of
// them has the focus.
bool frmAcOpen::Form_KeyDown(int key) {
    fe_.topic(105);
    if (key == 112) {
        fe_.show_topic();
        return true;
    }
    if (key == 27) return true;  // Esc does nothing here
    if (key != 13) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus == cmdAcOpen || focus == lstAircraft) {
        cmdAcOpen_Click();
    } else if (focus == cmdAcCancel) {
        hide();
        setPanel("");
    } else if (focus == lstDirectory) {
        setDirectoryPath(folders_->filePath(lstDirectory->currentIndex()));
    } else if (focus == lstDrive1) {
        driveChanged();
    }
    return true;
}

bool frmAcOpen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((watched == lstDirectory || watched == lstDirectory->viewport()) &&
        (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress))
        following_ = false;  // the user browses the tree
    // Viewport events matter only for the following; the hints below depend on focus reaching the
    // controls themselves.
    if (watched == lstDirectory->viewport()) return QDialog::eventFilter(watched, event);
    if (type == QEvent::FocusIn) {
        if (ModelCount <= 0)
            setPanel(kNoAircraftHint);  // whichever list: the folder is the one to change
        else if (watched == lstAircraft)
            setPanel(kSelectAircraftHint);
        else
            setPanel(kSelectDirectoryHint);
    }
    return QDialog::eventFilter(watched, event);
}

// Unlike Open and Cancel, which only hide the dialog, this discards it. deleteLater puts the
// deletion off until this handler has returned.
void frmAcOpen::closeEvent(QCloseEvent* event) {
    fe_.topic(0);
    QDialog::closeEvent(event);
    // The close box unloads the dialog: the next showing loads and lists again.
    deleteLater();
}

}  // namespace talvera
