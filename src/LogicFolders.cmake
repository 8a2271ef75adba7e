# The logic folders, lowest floor first. Each builds a library of its own that may link only the
# floors before it in this list; the tests mirror them and the layer check walks them. A new logic
# folder is added here only.
set(VORNELLE_LOGIC_FOLDERS core languages calendar settings platform files listview reminders startup output internet)
