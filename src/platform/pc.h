// The emulated PC as the shell sees it: DOS, BIOS, mouse driver, video adapter, speaker, far heap.
#pragma once

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/file.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/video.h"
