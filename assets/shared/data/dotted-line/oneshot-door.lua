-- Until oneshot has been finished once, finishing this song opens it instead of the menu.
local opened = false

function onEndSong()
	if not oneShoted and not opened then
		opened = true
		loadSong('oneshot', -1)
		return Function_Stop
	end
	return Function_Continue
end
