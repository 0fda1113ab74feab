// The C: drive when neither the command line nor the configuration file maps one: an
// installed velmora keeps the user's own drive, made from the installed sample drive; one
// run from its build folder uses ./drive_c or the sample drive the build assembled.
#pragma once

#include <string>

#include "host/options.h"

// The installed sample drive: the folder `relativeTemplate` names from the folder of the
// running program, when it is there (an installed velmora); empty otherwise.
std::string installedTemplate(const std::string& relativeTemplate);
// $XDG_DATA_HOME/velmora/drive_c, or ~/.local/share/velmora/drive_c when that is unset or
// relative; empty when neither says where.
std::string userDrivePath();
// Makes `drive` as a copy of `templateFolder` when it does not exist yet; *made tells whether
// it did. The copy is written beside it and renamed into place, so a copy broken off is never
// taken for the drive. Files copied from a read-only template become the user's to change.
// A drive there already gets the template's fonts it lacks (said on standard error), nothing
// else: what the user changed stays.
bool makeUserDrive(const std::string& templateFolder, const std::string& drive, bool* made,
                   std::string* error);
// Picks the folder of a defaulted C: (`options.driveCDefault`), making the user's drive on the
// first start of an installed velmora (said once on standard error). False with a message.
bool chooseDriveC(Options* options, std::string* error);
