// Moving a file into a folder under a name no other file holds, never over
// one, even one that appears meanwhile; the file is never lost on the way.
// Folders are given as open descriptors, names as names in them.
#pragma once

namespace talvera {

// Gives the file from (in from_dir) the name to (in to_dir): by a rename
// that refuses a taken name, where the file system has none by a second
// link and then the first removed, and across file systems by a copy
// (CopyWithoutReplacing). 0; EEXIST when to is taken (both files stay as
// they are); or the errno of the failure, the file then still at from.
int MoveWithoutReplacing(int from_dir, const char* from, int to_dir, const char* to);

// The move across file systems: to is made new (never over a taken name),
// the file copied into it and brought to the disk with its folder's entry,
// and only then is from removed. 0, EEXIST when to is taken, or the errno;
// on failure to is removed again and from stays as it was.
int CopyWithoutReplacing(int from_dir, const char* from, int to_dir, const char* to);

}  // namespace talvera
