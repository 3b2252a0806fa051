// Whether the program runs a batch job from its command line (the switch
// "b"). The application sets it at start-up; the document core reads it
// where a batch run must not wait for a question.
#pragma once

void SetApplicationBatchMode(bool batch);
bool IsApplicationBatchMode();
