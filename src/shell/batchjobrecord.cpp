/*
 * Tells whether any batch step is named by testing every field of the record, so a new field needs
 * its test here too.
 */
#include "shell/batchjobrecord.h"

bool BatchJobRecord::IsEmpty() const
{
    return !resetError && mmiLanguage.empty() && exportTarget.empty() && firmwareUpdate.empty() &&
           eolFile.empty() && downloadFiles.empty();
}
