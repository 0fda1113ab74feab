// The drives as DOSBox sees them: one FUSE file system per drive whose entries are the DOS
// layer's own names (8.3 and aliases, code page 437 bytes), and whose creates, renames and
// deletes go through the DOS layer, so that DOSBox and the shell never disagree on a name.
// A helper process started for the run holds the drives and serves them; nothing of FUSE
// runs in the shell's own process.
#pragma once

#include <string>
#include <vector>

#include "exec/exec.h"

struct DosViews {
    int server = -1;               // process id of the helper serving the views, -1 when none
    int control = -1;              // pipe to the helper; closing it unmounts the views
    std::string folder;            // host folder holding one mount folder per drive
    std::vector<ExecDrive> drives; // what DOSBox mounts: the drives' letters, the views' folders
};

// The FUSE device; tests name a missing one to see the shell without FUSE.
extern std::string dosViewsDevice;
// The program that serves the views when started with DOS_VIEWS_HELPER_OPTION: velmora
// itself; null (no views) in programs that are not velmora.
extern const char* dosViewsHelper;
constexpr const char* DOS_VIEWS_HELPER_OPTION = "--serve-dos-views";
// velmora --serve-dos-views: takes the drives and the names given so far on standard input,
// says on standard output whether the views are mounted, serves them until standard input
// ends. Returns only when the message is malformed.
int dosViewsHelperMain();
// Whether FUSE can be used here; when not, why ("no /dev/fuse", ...).
bool dosViewsPossible(std::string* why);
// Mounts a view of each drive of `drives` that has a disk, in a new folder beneath `parent`.
// False (nothing left mounted) with the reason in *why when FUSE cannot be used.
bool dosViewsMount(const std::vector<ExecDrive>& drives, const std::string& parent, DosViews* views,
                   std::string* why);
// Unmounts the views, ends their helper and removes their folders.
void dosViewsUnmount(DosViews* views);

// A program the shell starts (COMMAND.COM) runs confined and cannot mount: the shell mounts
// the views for it and names them in VELMORA_DOSBOX_DRIVES ("C=/folder;D=/folder:ro"), and
// DOSBox started from it mounts those. For a host program about to start: the entry for its
// environment, mounting views into *views when this process has none to hand down; "" when
// there are none.
std::string dosViewsForChild(DosViews* views);
// The views this process was handed (VELMORA_DOSBOX_DRIVES); empty when none.
std::vector<ExecDrive> dosViewsInherited();
// Their entry for the environment of the programs this one starts; "" when none.
std::string dosViewsInheritedEntry();

// --- the file system, for the helper and the tests --------------------------------------------
// The helper's life: mounts a view of each of `drives` on its folder of `mountFolders`, writes
// one byte to `report` (1 mounted, 0 failed) and closes it, serves the views until `control`
// reads end of file or a signal ends it, unmounts them and exits.
[[noreturn]] void dosViewsServe(const std::vector<ExecDrive>& drives,
                                const std::vector<std::string>& mountFolders, int control,
                                int report);
