/*
 * Defines the single program-wide TAppInfo instance that the header declares extern.
 */
#include "AppInfo.h"

TAppInfo AppInfo;
