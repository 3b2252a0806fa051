// A top-level window that offers commands beyond those its menus and tool bar
// hold, so that a schematic's tool item may run them too.
#pragma once

class CommandOfferer
{
public:
    virtual ~CommandOfferer() = default;
    // Whether the window runs the command now, though no menu or tool holds it.
    virtual bool OffersCommand(int commandId) const = 0;
};
